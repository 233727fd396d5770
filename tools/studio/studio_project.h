#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "checker/definition_checker.h"
#include "document/definition_document.h"

namespace quizora::studio {

// The test the editor has open: its document, the file it came from, and
// the folder that holds its media. Checks and builds go through the same
// code as quizora-pack check and build. Throws pack::InputError (or
// QuizoraError) with a Russian UTF-8 text when a file cannot be read or
// written.
class StudioProject {
public:
    StudioProject() = default;

    document::DefinitionDocument& Document() { return document_; }
    // Told after every change of the document, whichever document is open.
    void SetChangeNotice(std::function<void()> notice);
    const document::DefinitionDocument& Document() const { return document_; }
    // Empty while a new test has not been saved.
    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path Folder() const { return file_.parent_path(); }
    // The test's name: the definition's base name.
    std::string TestName() const;

    void New();
    // A definition (.ini). A program (IsProgramFile) is refused, never read
    // as text.
    void Open(const std::filesystem::path& file);
    // A test executable, unpacked into a new folder of its own inside
    // `parentFolder` (WriteUnpackedPackage), whose definition is then opened.
    // A test that cannot be unpacked whole is refused with every cause.
    void OpenTest(const std::filesystem::path& executable, const std::filesystem::path& parentFolder);
    static bool IsTestExecutable(const std::filesystem::path& file);
    // Whether `file` is a program (a player, a test executable, whole or
    // damaged) rather than a definition, told by its first and last bytes.
    static bool IsProgramFile(const std::filesystem::path& file);
    // A question bank (GIFT, Aiken or Moodle XML, told by its content)
    // written as the new definition `definition`, its media beside it, as
    // quizora-pack import does; then opened. Returns what the definition
    // could not hold, one line each.
    std::vector<std::string> Import(const std::filesystem::path& bank, const std::filesystem::path& definition);
    void Save();
    void SaveAs(const std::filesystem::path& file);

    // The findings of quizora-pack check, media looked up in the folder.
    std::vector<checker::Finding> Check() const;

    // Copies a media file into the test's folder (unless it is there) and
    // returns its name as a "Media" value (Windows-1251). Needs a saved test.
    std::string AddMedia(const std::filesystem::path& source);
    // The media files of the folder that questions name.
    std::vector<std::filesystem::path> UsedMedia() const;

    // Writes the test executable `output` from the player `player` and the
    // current text (saved or not), as quizora-pack build does. A text with
    // errors of the checker is refused (an InputError), as there.
    void Build(const std::filesystem::path& output, const std::filesystem::path& player) const;
    // The same for a trial in the player: a test that saves automatically
    // saves into `resultsFolder` instead, so trial attempts never reach the
    // class's folder.
    void BuildTrial(const std::filesystem::path& output, const std::filesystem::path& player,
                    const std::filesystem::path& resultsFolder) const;

    // Writes the questions of the current text (saved or not) into a GIFT
    // (.gift, .txt) or Moodle XML (.xml) bank, media from the test's folder,
    // as quizora-pack export does. Returns what the bank could not hold,
    // one line each.
    std::vector<std::string> Export(const std::filesystem::path& output) const;

    // Reads the media folder anew (after files were added from outside).
    void RescanMedia();

private:
    void Load(const std::filesystem::path& file);
    void BuildFrom(const document::DefinitionDocument& document, const std::filesystem::path& output,
                   const std::filesystem::path& player) const;
    void Replace(document::DefinitionDocument document);

    document::DefinitionDocument document_;
    std::filesystem::path file_;
    std::function<void()> changeNotice_;
    std::vector<std::string> mediaNames_;  // Windows-1251 names of the folder's files
};

}  // namespace quizora::studio
