#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The checker of a test definition: what keeps the test from working as
// its author means (errors) or is probably not meant (warnings). The
// definition is read exactly as the player reads it. `quizora-pack check`
// and `build` and the editor's findings pane run it.
namespace quizora::checker {

enum class Severity { Error, Warning };

struct Finding {
    Severity severity = Severity::Error;
    std::string rule;     // stable name of the rule, e.g. "ball-invalid"
    int line = 0;         // 1-based line of the definition text
    std::string section;  // UTF-8; empty when the finding concerns no section
    std::string key;      // UTF-8; empty when it concerns no single key
    std::string message;  // the explanation, Russian UTF-8
};

// Tells whether the test has a media item of this name (Windows-1251),
// found as the player finds it.
using MediaLookup = std::function<bool(std::string_view itemName)>;

// Tells whether a folder named by an absolute path (Windows-1251) exists on
// this computer; nothing when that cannot be told here (a path of another
// system, such as "D:\\Результаты" on Linux).
using FolderLookup = std::function<std::optional<bool>(std::string_view path)>;

// Checks a definition held as Windows-1251 text. `mediaWhere` names where
// media are looked for, in the words of a finding ("в пакете теста");
// without `folderExists` the automatic-saving folder is not looked for.
// Findings come ordered by line; each rule reports a given place once.
std::vector<Finding> CheckDefinition(std::string definitionText, const MediaLookup& mediaExists,
                                     std::string_view mediaWhere = "в тесте", const FolderLookup& folderExists = {});

}  // namespace quizora::checker
