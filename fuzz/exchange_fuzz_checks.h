#pragma once

// What every exchange reader's fuzz target checks after reading: the bank
// turns into a definition whose question sections are exactly the
// questions written, each found under its own name, and into GIFT text
// without a fault.
#include <set>
#include <string>
#include <vector>

#include "exchange/definition_writer.h"
#include "exchange/gift_writer.h"
#include "exchange/question_bank.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/item_names.h"
#include "package/ini_file.h"

namespace quizora::fuzz {

inline void CheckWrittenBank(const exchange::QuestionBank& bank) {
    exchange::LossLines(bank.losses);
    for (const bool themes : {false, true}) {
        exchange::DefinitionOptions options;
        options.sourceName = "bank";
        options.formatName = "fuzz";
        options.themes = themes;
        const exchange::WrittenDefinition written = exchange::WriteDefinition(bank, options);
        if (!cp1251::IsValidUtf8(written.text)) __builtin_trap();
        IniFile ini;
        ini.SetText(cp1251::FromUtf8(written.text));
        const std::vector<std::string> sections = QuestionSections(ini);
        if (static_cast<int>(sections.size()) != written.questionCount) __builtin_trap();
        std::set<std::string> unique;
        for (const auto& section : sections) {
            if (!unique.insert(cp1251::UpperCase(section)).second) __builtin_trap();
            if (!ini.ValueExists(section, keys::TypeOtvet)) __builtin_trap();
        }
        for (const auto& media : written.media) {
            // quizora-pack build must take every medium an import writes.
            if (ItemFileNameProblem(cp1251::FromUtf8(media.name))) __builtin_trap();
        }
    }
    std::vector<exchange::Loss> losses;
    exchange::WriteGift(bank, losses);
}

}  // namespace quizora::fuzz
