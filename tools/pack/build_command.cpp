/*
 * Builds a runnable test by joining a player's bytes with a package made of the definition and the
 * media files. The arguments become a BuildOptions, the inputs are read into one list of entries,
 * and that list is checked before the result is written. Entry 0 is the definition and media start
 * at index 1, which the checking loops depend on. The whole output is assembled in memory first,
 * so a failure in reading or checking comes before the output path is written.
 */
#include <algorithm>
#include <iostream>
#include <set>

#include "commands.h"
#include "checker/definition_checker.h"
#include "findings_report.h"
#include "definition_source.h"
#include "player_location.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/item_names.h"
#include "package/ini_file.h"
#include "package/package_writer.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"
#include "package/streams.h"
#include "package/unpack_plan.h"
#include "platform/regular_file.h"

namespace quizora::pack {

using checker::CheckDefinition;
using checker::Finding;
using checker::Severity;
namespace {

constexpr const char* BuildHelp =
    "Использование: quizora-pack build ОПРЕДЕЛЕНИЕ [МЕДИА...] [--for СИСТЕМА | --player ПЛЕЕР] -o ВЫХОД [--force]\n"
    "\n"
    "Собирает исполняемый файл теста: копирует плеер в ВЫХОД и дописывает к нему\n"
    "пакет, в котором элемент 0 - зашифрованное определение теста, а остальные -\n"
    "файлы медиа под своими именами. Определение может быть в Windows-1251, UTF-8\n"
    "или UTF-16.\n"
    "\n"
    "Сначала определение проверяется, как это делает check (медиа - среди МЕДИА).\n"
    "Если есть ошибки, тест не собирается: находки печатаются, код выхода 1.\n"
    "Предупреждения сборке не мешают.\n"
    "\n"
    "  --for СИСТЕМА   для какой системы собрать тест: linux или windows (по умолчанию -\n"
    "                  для этой); берётся плеер, установленный вместе с quizora-pack\n"
    "  --player ПЛЕЕР  собрать тест на указанном плеере quizora\n"
    "  -o ВЫХОД        куда записать тест (для Windows - с расширением .exe)\n"
    "  --force         собрать тест, несмотря на ошибки проверки\n";

struct BuildOptions {
    std::filesystem::path definition;
    std::vector<std::filesystem::path> media;
    std::filesystem::path player;
    std::filesystem::path output;
    bool force = false;
};

BuildOptions ParseBuildArgs(const Args& args) {
    // The results are indexed by the position of an option in this table: 0 is -o, 1 is --player,
    // 2 is --for and 3 is --force. Moving a row or inserting one before the end means renumbering
    // the uses of parsed.paths and parsed.given below.
    const ParsedArgs parsed =
        ParseArgs(args, {{{"-o", "--output"}, true}, {{"--player"}, true}, {{"--for"}, true}, {{"--force"}}});
    if (parsed.positional.empty()) throw UsageError("не указан файл определения теста");
    BuildOptions options;
    options.definition = ArgPath(parsed.positional[0]);
    for (std::size_t i = 1; i < parsed.positional.size(); ++i) options.media.push_back(ArgPath(parsed.positional[i]));
    options.output = parsed.paths[0];
    options.player = parsed.paths[1];
    options.force = parsed.given[3];
    if (options.output.empty()) throw UsageError("не указан выходной файл (-o)");
    if (parsed.given[1] && parsed.given[2]) throw UsageError("--for и --player нельзя указывать вместе");
    // Without --player the player is looked up beside this tool, for the system named by --for or
    // else for the one it runs on.
    if (options.player.empty()) {
        const std::string systemName = parsed.given[2] ? ShowPath(parsed.paths[2]) : "";
        const auto system = parsed.given[2] ? TargetSystemNamed(systemName) : ThisSystem();
        // An unrecognised name leaves system empty, so this check has to stay ahead of the
        // dereferences below.
        if (!system) throw UsageError("неизвестная система " + systemName + " (нужно linux или windows)");
        options.player = InstalledPlayer(*system, SelfPath().parent_path());
        // Two cases end here: no path could be worked out, or the path leads to nothing. The
        // message shows the path just in the second case, where there is one to show.
        if (options.player.empty() || !std::filesystem::exists(options.player))
            throw InputError("плеер для " + std::string(*system == TargetSystem::Windows ? "Windows" : "Linux") +
                             " не установлен" + (options.player.empty() ? "" : " (" + ShowPath(options.player) + ")") +
                             "; укажите его в --player");
    }
    return options;
}

// The player's own bytes: a player that already carries a test is cut back
// to the bytes before its package.
std::string PlayerBytes(const std::filesystem::path& player) {
    std::string bytes;
    try {
        // A symbolic link is followed for the player, while BuildCommand refuses links among the
        // media.
        bytes = ReadRegularFile(player, LinkRule::Follow);
    } catch (const QuizoraError& error) {
        throw InputError(error.what());
    }
    MemoryStream stream(bytes);
    PackageArchive existing;
    try {
        // Loading serves as the test for an existing package: if it throws, the bytes are taken
        // for a bare player and returned whole.
        existing.LoadFromStream(stream);
    } catch (const QuizoraError&) {
        return bytes;
    }
    if (existing.Count() > 0) {
        // The trailer begins with the offset of the item table, four bytes with the lowest first.
        // Bytes 00 10 02 00 give 0x21000, so the player is cut to 135168 bytes. Each byte goes
        // through unsigned char because a negative char would widen into a huge offset, and is
        // widened before the shift so that a top byte of 0x80 or more does not overflow an int.
        const auto at = bytes.size() - PackageTrailerSize;
        const auto tableOffset = static_cast<std::size_t>(static_cast<unsigned char>(bytes[at])) |
                                 static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
                                 static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
                                 static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
        Warn(ShowPath(player) + ": плеер уже содержит тест; он заменяется новым");
        bytes.resize(tableOffset);
    }
    return bytes;
}

// Media names the definition refers to, in their first spelling.
std::vector<std::string> MediaReferences(const std::string& definitionText) {
    IniFile ini;
    ini.SetText(definitionText);
    std::vector<std::string> names;
    // Sections are searched whatever their names, and repeated values stay in the list; the caller
    // sees to it that a repeated spelling is reported once.
    for (const auto& section : ini.Sections()) {
        for (const auto& entry : section.entries) {
            if (cp1251::EqualsNoCase(entry.key, keys::Media) && !entry.value.empty())
                names.emplace_back(entry.value);
        }
    }
    return names;
}

// Compares both ways: names referred to but not given, then files given but not referred to. Both
// cases merely warn, so the build goes on.
void WarnAboutMediaMismatch(const std::vector<PackageEntry>& entries, const std::vector<std::string>& references) {
    std::set<std::string> warned;
    for (const auto& reference : references) {
        bool found = false;
        for (std::size_t i = 1; i < entries.size() && !found; ++i) found = SameItemName(entries[i].name, reference);
        // The name enters the set just when it is missing, and insert reports whether it is new
        // there. A missing picture used by five questions with the same spelling therefore gives
        // one warning.
        if (!found && warned.insert(reference).second)
            Warn("медиафайл \"" + ShowItemName(reference) + "\" упомянут в определении, но не передан");
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
        bool used = false;
        for (const auto& reference : references) used = used || SameItemName(entries[i].name, reference);
        if (!used) Warn("медиафайл \"" + ShowItemName(entries[i].name) + "\" не упомянут ни в одном ключе Media");
    }
}

// A test is built only as it can be unpacked again: every medium a file of
// its own under its own name, none hidden, reserved or the same as another
// where letter case does not count.
void RefuseWhatCannotBeUnpacked(const std::vector<PackageEntry>& entries) {
    std::vector<PackageItemView> items;
    for (const auto& entry : entries) items.push_back({entry.name, entry.data});
    try {
        // The plan itself is dropped; the call is made for the exception it throws. The
        // definition's entry is among the items, so a medium that clashes with it is caught too.
        PlanUnpacking(items);
    } catch (const UnpackRefused& error) {
        throw InputError(std::string("тест не собран: ") + error.what());
    }
}

// The definition checked as `check` checks it, media among the items to be
// packed. Errors stop the build unless it is forced; their findings, and
// the warnings beside them, are printed as `check` prints them.
void RefuseDefinitionWithErrors(const BuildOptions& options, const std::string& definitionText,
                                const std::vector<PackageEntry>& entries) {
    // The search starts at 1, so a Media key holding the definition's own item name does not count
    // as found.
    const auto findings = CheckDefinition(definitionText, [&entries](std::string_view name) {
        for (std::size_t i = 1; i < entries.size(); ++i) {
            if (SameItemName(entries[i].name, name)) return true;
        }
        return false;
    }, "среди указанных файлов медиа");
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const Finding& finding) { return finding.severity == Severity::Error; });
    // Warnings without an error are not printed by the build: three warnings and no error return
    // here in silence.
    if (errors == 0) return;
    const std::string shown = ShowPath(options.definition);
    // Findings are printed before the choice below, so they are seen both when the build stops and
    // when it is forced.
    for (const auto& finding : findings) std::cerr << FormatFinding(shown, finding) << '\n';
    if (!options.force)
        throw InputError(shown + ": ошибок: " + std::to_string(errors) +
                         "; тест не собран: он не сработает так, как задуман. Исправьте ошибки (или соберите с --force)");
    Warn(shown + ": ошибок: " + std::to_string(errors) + "; тест собран несмотря на них (--force)");
}

}  // namespace

int BuildCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << BuildHelp;
        return ExitOk;
    }
    const BuildOptions options = ParseBuildArgs(args);

    const std::string definitionText = ReadDefinitionText(options.definition);
    const auto stem = options.definition.stem();
    std::vector<PackageEntry> entries;
    // The definition must be pushed before the media, because it is recognised by its index and
    // not by its name.
    entries.push_back(DefinitionEntry(DefinitionItemName(ItemNameOf(stem)), definitionText));
    for (const auto& file : options.media) {
        std::string data;
        try {
            data = ReadRegularFile(file, LinkRule::Refuse);
        } catch (const QuizoraError& error) {
            throw InputError(error.what());
        }
        entries.push_back({ItemNameOf(file), std::move(data)});
    }
    const std::string player = PlayerBytes(options.player);
    // Names are checked before the definition, so a clash of names ends the build before any
    // findings are printed.
    RefuseWhatCannotBeUnpacked(entries);
    RefuseDefinitionWithErrors(options, definitionText, entries);
    WarnAboutMediaMismatch(entries, MediaReferences(definitionText));

    std::string bytes;
    try {
        bytes = BuildPackagedFile(player, entries);
    } catch (const QuizoraError& error) {
        throw InputError(ShowPath(options.output) + ": " + error.what());
    }
    // Written last, after the checks and the assembly have succeeded; an earlier exception skips
    // this line.
    WriteFileAtomically(options.output, bytes, true);
    return ExitOk;
}

}  // namespace quizora::pack
