#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/definition_lines.h"
#include "document/question_fields.h"

namespace quizora::document {

// A theme of the test: its count in [Themes] and how many questions it has.
struct ThemeInfo {
    std::string name;
    bool listed = false;  // has a key in [Themes]
    std::string count;    // that key's value
    int questions = 0;    // questions of the theme (a question without "Theme" keeps the one before)
};

// The test definition the editor works on: its lines kept byte for byte,
// what they mean (settings, questions, themes) read as the player reads
// them, typed edits that touch only the lines they must, and undo and redo
// of every edit. All texts are Windows-1251.
class DefinitionDocument {
public:
    // A new test: [Questions] and [Version] with "Version=3", Windows-1251, CR LF.
    DefinitionDocument();
    static DefinitionDocument FromBytes(std::string_view bytes);

    std::string Bytes() const { return lines_.Bytes(); }
    std::string PlainText() const { return lines_.PlainText(); }
    const DefinitionLines& Lines() const { return lines_; }

    // [Questions]: the first section of that name.
    std::optional<std::string> Setting(std::string_view key) const;
    void SetSetting(std::string_view key, std::string_view value, std::string_view mergeTag = {});
    void RemoveSetting(std::string_view key);
    // [Version] "Version" is "3": "#" in question texts breaks lines.
    bool Version3() const;
    void SetVersion3(bool on);

    int QuestionCount() const { return static_cast<int>(questions_.size()); }
    const std::string& QuestionName(int question) const;
    std::optional<std::string> QuestionValue(int question, std::string_view key) const;
    // `mergeTag`: consecutive edits with the same tag (the keystrokes of
    // one field) undo as one. Values are stored without the blanks around
    // them, which the player would trim anyway.
    void SetQuestionValue(int question, std::string_view key, std::string_view value, std::string_view mergeTag = {});
    void RemoveQuestionValue(int question, std::string_view key);

    QuestionFields Question(int question) const;
    // The mode and the key that holds its right answer.
    void SetMode(int question, AnswerMode mode);
    // "NumberOtvet", the variant keys and, by the question's mode,
    // "TrueOtvet" (choice) or "Str" (ordering, the variants in right order).
    void SetVariants(int question, const std::vector<Variant>& variants, std::string_view mergeTag = {});

    // A new question of `mode` after question `after` (at the end when it
    // is out of range); returns its index.
    int AddQuestion(AnswerMode mode, int after = -1);
    int DuplicateQuestion(int question);
    void DeleteQuestion(int question);
    // Moves a question so that it ends up at index `to`.
    void MoveQuestion(int from, int to);

    // Themes of [Themes] in their order, then themes that only questions name.
    std::vector<ThemeInfo> Themes() const;
    void SetThemeCount(std::string_view theme, std::string_view count, std::string_view mergeTag = {});
    void RemoveThemeCount(std::string_view theme);
    // Why a theme cannot be renamed to `to`, or None when it can.
    enum class RenameProblem { None, Empty, Taken, NotAName };
    RenameProblem CheckThemeRename(std::string_view from, std::string_view to) const;
    // Renames a theme in [Themes] and in every question's "Theme" key that
    // names it, as one undo step; questions that inherit the theme from the
    // question before follow it. Throws std::invalid_argument when
    // CheckThemeRename finds a problem.
    void RenameTheme(std::string_view from, std::string_view to);

    // The question whose section holds the 1-based `line`, or -1.
    int QuestionOfLine(int line) const;

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void Undo();
    void Redo();
    // Changed since the last MarkSaved (or since it was read).
    bool Modified() const;
    void MarkSaved();
    // Grows with every change, undo and redo included.
    std::uint64_t Revision() const { return revision_; }
    // Told after every change of the text: an edit, an undo, a redo. The
    // editor's views all refresh from this one notice.
    void SetChangeNotice(std::function<void()> notice) { changeNotice_ = std::move(notice); }

private:
    struct SectionSpan {
        std::size_t header = 0;  // index of the "[name]" line
        std::size_t end = 0;     // one past its last line (the next header or the end)
        std::string name;
    };
    struct Edit {
        std::vector<DefinitionLines::Replaced> steps;
        std::string tag;
        std::uint64_t id = 0;
    };
    class SectionBody;

    explicit DefinitionDocument(DefinitionLines lines);
    void Reindex();
    void ShiftIndex(std::size_t at, std::ptrdiff_t removed, std::ptrdiff_t inserted);
    int FindSection(std::string_view name) const;  // the first of that name, or -1
    int EnsureSection(std::string_view name);
    const SectionSpan& QuestionSection(int question) const;
    std::optional<std::string> SectionValue(int section, std::string_view key) const;
    void ReplaceBody(int section, const std::vector<DefinitionLine>& body);
    // A key of a named section (made when missing) set, or removed, as one edit.
    void SetSectionKey(std::string_view section, std::string_view key, std::string_view value,
                       std::string_view mergeTag);
    void RemoveSectionKey(std::string_view section, std::string_view key);
    void Splice(std::size_t at, std::size_t count, std::vector<DefinitionLine> inserted);
    std::vector<DefinitionLine> SectionLines(int section) const;
    std::vector<DefinitionLine> BodyLines(int section) const;
    std::string NewQuestionName() const;
    // The lines of a new, empty question of `mode`, its header first.
    std::vector<DefinitionLine> NewQuestionLines(AnswerMode mode, const std::string& name) const;
    void InsertBlock(std::vector<DefinitionLine> block, std::size_t at);

    // Every edit runs between these two; an edit that changes nothing
    // leaves no undo step.
    void BeginEdit(std::string_view tag);
    void EndEdit();
    void TellChange() const;

    DefinitionLines lines_;
    std::vector<SectionSpan> sections_;
    std::vector<int> questions_;  // indexes into sections_
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    std::optional<Edit> open_;
    std::uint64_t nextEditId_ = 1;
    std::uint64_t savedEditId_ = 0;  // id of the last applied edit at the last save; 0: none
    std::uint64_t revision_ = 0;
    std::function<void()> changeNotice_;
};

}  // namespace quizora::document
