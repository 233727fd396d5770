/*
 * Keeps a test definition as lines of text and edits it in place, so that what an edit does not
 * concern stays as written. An index of sections and questions is derived from the lines and must
 * follow each change to them. A change opens an edit, copies a section's body, alters the copy and
 * puts back the differing lines through Splice, which updates the index and records the step;
 * closing the edit files the steps for undo. Reads go through the index to the last line that
 * bears a key.
 */
#include "document/definition_document.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/definition_rules.h"
#include "package/numbers.h"
#include "package/question_block.h"

namespace quizora::document {

namespace {

bool IsHeader(const DefinitionLine& line) { return ShapeOf(line.text).kind == LineShape::Kind::Section; }
bool IsBlank(const DefinitionLine& line) { return ShapeOf(line.text).kind == LineShape::Kind::Blank; }

// The line ending takes part in the comparison, so a line whose text is the same but whose ending
// differs counts as changed and is replaced by ReplaceBody.
bool SameLine(const DefinitionLine& a, const DefinitionLine& b) {
    return a.raw == b.raw && a.end == b.end && a.text == b.text;
}

// False for an empty name and for one with a sign or a letter, so keys such as "-1" or "2a" are
// not taken for variant numbers.
bool IsAllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Text that is not a number gives 0 and a number out of range is clamped, so the result can bound
// a loop over variants: "-3" gives 0, and a huge count gives MaxVariants.
int VariantCount(std::string_view text) {
    const auto count = TryParseNumber(text);
    return count ? std::clamp(*count, 0, MaxVariants) : 0;
}

}  // namespace

// The lines of one section's body (after its header), edited as a copy and
// put back as one change.
class DefinitionDocument::SectionBody {
public:
    // Holds a reference to the document's lines, needed to make new lines in the file's style, and
    // its own copy of the body. Nothing reaches the document until the caller hands Lines() to
    // ReplaceBody, and the object must not outlive the document.
    SectionBody(const DefinitionLines& lines, std::vector<DefinitionLine> body)
        : lines_(lines), body_(std::move(body)) {}

    std::vector<DefinitionLine>& Lines() { return body_; }

    // The value of the last line of `key`, which is the one the player reads.
    int Find(std::string_view key) const {
        // Searching from the end makes the last of several duplicates win. The result is an index
        // into body_, or -1 when the key is absent; letter case is ignored.
        for (int i = static_cast<int>(body_.size()) - 1; i >= 0; --i) {
            const LineShape shape = ShapeOf(body_[static_cast<std::size_t>(i)].text);
            if (shape.kind == LineShape::Kind::Key && cp1251::EqualsNoCase(shape.name, key)) return i;
        }
        return -1;
    }

    // Changes the last line of the key, or adds one when there is none; earlier duplicates stay as
    // they are. An equal value leaves the line untouched, so that ReplaceBody finds no difference
    // and the edit leaves no undo step.
    void Set(std::string_view key, std::string_view value) {
        // Blanks typed at either end mean nothing to the player; written
        // down they would only clutter the file.
        while (!value.empty() && static_cast<unsigned char>(value.front()) <= 32) value.remove_prefix(1);
        while (!value.empty() && static_cast<unsigned char>(value.back()) <= 32) value.remove_suffix(1);
        const int found = Find(key);
        if (found < 0) {
            // A new key goes right after the last key, so blank lines that separate this section
            // from the next stay below it. In a body without keys it goes directly under the
            // header.
            body_.insert(body_.begin() + AfterLastKey(),
                         lines_.MakeLine(std::string(key) + lines_.KeySeparator() + std::string(value)));
            return;
        }
        DefinitionLine& line = body_[static_cast<std::size_t>(found)];
        if (ShapeOf(line.text).value == value) return;
        // Only the value changes: the key's spelling and the spaces around
        // "=" stay as the teacher wrote them.
        const std::string& text = line.text;
        // Finds the bounds of the old value without the blanks around it. In "Ball = 5 " the value
        // spans positions 7 to 8, so setting "10" gives "Ball = 10 ". With an empty old value both
        // bounds meet at the end of the line and the new value is appended.
        std::size_t valueStart = text.find('=') + 1;
        while (valueStart < text.size() && static_cast<unsigned char>(text[valueStart]) <= 32) ++valueStart;
        std::size_t valueEnd = text.size();
        while (valueEnd > valueStart && static_cast<unsigned char>(text[valueEnd - 1]) <= 32) --valueEnd;
        DefinitionLine changed = lines_.MakeLine(text.substr(0, valueStart) + std::string(value) + text.substr(valueEnd));
        // The line keeps its own ending, so a file with mixed line endings changes in the value
        // alone.
        changed.end = line.end;
        line = std::move(changed);
    }

    // Renames every key spelled exactly `from`; the rest of each line stays.
    void RenameKey(std::string_view from, std::string_view to) {
        // The match is exact, unlike in Find, and duplicates are all renamed. Since shape.name
        // views the text of the line, the new line is built completely before it replaces the old
        // one.
        for (auto& line : body_) {
            const LineShape shape = ShapeOf(line.text);
            if (shape.kind != LineShape::Kind::Key || shape.name != from) continue;
            const std::size_t nameStart = line.text.find(shape.name);
            DefinitionLine changed = lines_.MakeLine(line.text.substr(0, nameStart) + std::string(to) +
                                                     line.text.substr(nameStart + shape.name.size()));
            changed.end = line.end;
            line = std::move(changed);
        }
    }

    // Removes all duplicates of the key: if only the last went, an earlier one would become the
    // value that is read.
    void Remove(std::string_view key) {
        std::erase_if(body_, [&](const DefinitionLine& line) {
            const LineShape shape = ShapeOf(line.text);
            return shape.kind == LineShape::Kind::Key && cp1251::EqualsNoCase(shape.name, key);
        });
    }

    // Removes the variant keys above `count`.
    void RemoveVariantsAbove(int count) {
        // With a count of 3 the keys "4" and "10" go, while "3" and keys that are not all digits
        // stay. A digit string that cannot be parsed as a number goes too.
        std::erase_if(body_, [&](const DefinitionLine& line) {
            const LineShape shape = ShapeOf(line.text);
            if (shape.kind != LineShape::Kind::Key || !IsAllDigits(shape.name)) return false;
            const auto number = TryParseNumber(shape.name);
            return !number || *number > count;
        });
    }

private:
    // Returns the position just past the last key, or 0 when the body has no key.
    std::ptrdiff_t AfterLastKey() const {
        for (std::size_t i = body_.size(); i > 0; --i) {
            if (ShapeOf(body_[i - 1].text).kind == LineShape::Kind::Key) return static_cast<std::ptrdiff_t>(i);
        }
        return 0;
    }

    const DefinitionLines& lines_;
    std::vector<DefinitionLine> body_;
};

DefinitionDocument::DefinitionDocument() : lines_(DefinitionLines::Empty()) {
    std::vector<DefinitionLine> start;
    for (const std::string_view text : {"[Questions]", "", "[Version]", "Version=3"})
        start.push_back(lines_.MakeLine(std::string(text)));
    // Splices into the lines directly, not through the document's Splice, which would demand an
    // open edit. The starting text is therefore no undo step.
    lines_.Splice(0, 0, std::move(start));
    Reindex();
}

DefinitionDocument::DefinitionDocument(DefinitionLines lines) : lines_(std::move(lines)) { Reindex(); }

DefinitionDocument DefinitionDocument::FromBytes(std::string_view bytes) {
    return DefinitionDocument(DefinitionLines::FromBytes(bytes));
}

// Rebuilds the index from the text. A section runs from its header up to the next header or the
// end of the text: headers at 0 and 5 in nine lines give [0, 5) and [5, 9). Lines before the first
// header belong to no section. Section numbers change when headers come or go, so numbers held
// from before must be looked up again.
void DefinitionDocument::Reindex() {
    sections_.clear();
    questions_.clear();
    for (std::size_t i = 0; i < lines_.Size(); ++i) {
        const LineShape shape = ShapeOf(lines_[i].text);
        if (shape.kind != LineShape::Kind::Section) continue;
        if (!sections_.empty()) sections_.back().end = i;
        sections_.push_back({i, lines_.Size(), std::string(shape.name)});
    }
    QuestionSectionFilter filter;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        if (filter.IsQuestion(sections_[s].name)) questions_.push_back(static_cast<int>(s));
    }
}

// Moves the boundaries that lie at or past the end of the replaced lines. Replacing one line at 2
// by three turns a section [0, 5) into [0, 7) and the next header from 5 into 7. Lines inserted
// exactly at a header go to the section before it, whose end moves along. Correct only when no
// header is among the removed or inserted lines.
void DefinitionDocument::ShiftIndex(std::size_t at, std::ptrdiff_t removed, std::ptrdiff_t inserted) {
    const std::size_t after = at + static_cast<std::size_t>(removed);
    for (auto& section : sections_) {
        if (section.header >= after) section.header = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(section.header) - removed + inserted);
        if (section.end >= after) section.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(section.end) - removed + inserted);
    }
}

// The way by which edits change the text: it demands an open edit, keeps the index in step and
// records what was removed and inserted. Changing lines_ elsewhere would leave undo steps pointing
// at the wrong lines.
void DefinitionDocument::Splice(std::size_t at, std::size_t count, std::vector<DefinitionLine> inserted) {
    if (!open_) throw std::logic_error("DefinitionDocument: change outside an edit");
    auto replaced = lines_.Splice(at, count, std::move(inserted));
    const bool headersTouched = std::any_of(replaced.removed.begin(), replaced.removed.end(), IsHeader) ||
                                std::any_of(replaced.inserted.begin(), replaced.inserted.end(), IsHeader);
    // Typing changes lines inside one section: shifting the index is enough.
    if (headersTouched) {
        Reindex();
    } else {
        ShiftIndex(replaced.at, static_cast<std::ptrdiff_t>(replaced.removed.size()),
                   static_cast<std::ptrdiff_t>(replaced.inserted.size()));
    }
    // The step holds both the old and the new lines, so Undo and Redo can each put their side back
    // without computing anything.
    open_->steps.push_back(std::move(replaced));
}

// A non-empty tag lets successive edits with the same tag become one undo step, as for typing in
// one field. The id stays 0 until EndEdit files the edit.
void DefinitionDocument::BeginEdit(std::string_view tag) {
    if (open_) throw std::logic_error("DefinitionDocument: edits do not nest");
    open_ = Edit{{}, std::string(tag), 0};
}

// Must follow BeginEdit. An edit without steps changes nothing: the revision stays, the redo list
// survives and no notice is sent. Any real change clears the redo list, whose steps refer to line
// positions that no longer hold.
void DefinitionDocument::EndEdit() {
    Edit edit = std::move(*open_);
    open_.reset();
    if (edit.steps.empty()) return;
    ++revision_;
    redo_.clear();
    // An edit is not merged into the one that was last saved: the merged entry would keep the
    // saved id, and Modified would report the new change as saved.
    const bool merge = !edit.tag.empty() && !undo_.empty() && undo_.back().tag == edit.tag &&
                       undo_.back().id != savedEditId_;
    if (merge) {
        for (auto& step : edit.steps) undo_.back().steps.push_back(std::move(step));
        TellChange();
        return;
    }
    edit.id = nextEditId_++;
    undo_.push_back(std::move(edit));
    TellChange();
}

void DefinitionDocument::Undo() {
    if (undo_.empty()) return;
    Edit edit = std::move(undo_.back());
    undo_.pop_back();
    for (auto step = edit.steps.rbegin(); step != edit.steps.rend(); ++step)
        lines_.Put(step->at, step->inserted.size(), step->removed);
    Reindex();
    ++revision_;
    redo_.push_back(std::move(edit));
    TellChange();
}

// Replays the steps in their first order. The edit keeps its id on the way back to the undo list,
// so redoing up to the saved edit makes the document unmodified again.
void DefinitionDocument::Redo() {
    if (redo_.empty()) return;
    Edit edit = std::move(redo_.back());
    redo_.pop_back();
    for (const auto& step : edit.steps) lines_.Put(step.at, step.removed.size(), step.inserted);
    Reindex();
    ++revision_;
    undo_.push_back(std::move(edit));
    TellChange();
}

void DefinitionDocument::TellChange() const {
    if (changeNotice_) changeNotice_();
}

// Compares the newest applied edit with the one that was newest at the save; 0 stands for an empty
// undo list. After a save at edit 3, an undo leaves edit 2 on top and gives true, and a redo gives
// false again.
bool DefinitionDocument::Modified() const { return (undo_.empty() ? 0 : undo_.back().id) != savedEditId_; }

void DefinitionDocument::MarkSaved() { savedEditId_ = undo_.empty() ? 0 : undo_.back().id; }

// Returns an index into the sections, not a question number, or -1. Of several sections with the
// same name the first is found; letter case is ignored.
int DefinitionDocument::FindSection(std::string_view name) const {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        if (cp1251::EqualsNoCase(sections_[s].name, name)) return static_cast<int>(s);
    }
    return -1;
}

std::vector<DefinitionLine> DefinitionDocument::SectionLines(int section) const {
    const auto& span = sections_[static_cast<std::size_t>(section)];
    const auto& all = lines_.All();
    return {all.begin() + static_cast<std::ptrdiff_t>(span.header), all.begin() + static_cast<std::ptrdiff_t>(span.end)};
}

std::vector<DefinitionLine> DefinitionDocument::BodyLines(int section) const {
    auto lines = SectionLines(section);
    lines.erase(lines.begin());
    return lines;
}

// Writes an edited body back under its header, within an open edit. Old lines A B C D and new
// lines A X C D share a prefix of 1 and a suffix of 2, so one line at start + 1 is replaced by X.
void DefinitionDocument::ReplaceBody(int section, const std::vector<DefinitionLine>& body) {
    const auto& span = sections_[static_cast<std::size_t>(section)];
    const std::size_t start = span.header + 1;
    const std::size_t oldSize = span.end - start;
    // Only the lines that differ are replaced, so undo keeps little.
    std::size_t prefix = 0;
    while (prefix < oldSize && prefix < body.size() && SameLine(lines_[start + prefix], body[prefix])) ++prefix;
    std::size_t suffix = 0;
    // The suffix may use only what the prefix left over. Otherwise shrinking "a a" to "a" would
    // match the single new line twice, once from each end.
    while (suffix < oldSize - prefix && suffix < body.size() - prefix &&
           SameLine(lines_[start + oldSize - 1 - suffix], body[body.size() - 1 - suffix]))
        ++suffix;
    if (prefix == oldSize && prefix == body.size()) return;
    Splice(start + prefix, oldSize - prefix - suffix,
           {body.begin() + static_cast<std::ptrdiff_t>(prefix), body.end() - static_cast<std::ptrdiff_t>(suffix)});
}

// Needs an open edit, since it may insert the section. The header counts as a change of structure,
// so section numbers taken before the call may be off by one afterwards.
int DefinitionDocument::EnsureSection(std::string_view name) {
    const int found = FindSection(name);
    if (found >= 0) return found;
    // Settings sections go before the first question, in the order
    // [Questions], [Version], [Themes].
    std::size_t at = questions_.empty() ? lines_.Size() : sections_[static_cast<std::size_t>(questions_.front())].header;
    std::vector<DefinitionLine> block;
    if (at == lines_.Size() && at > 0 && !IsBlank(lines_[at - 1])) block.push_back(lines_.MakeLine(""));
    block.push_back(lines_.MakeLine("[" + std::string(name) + "]"));
    if (at < lines_.Size()) block.push_back(lines_.MakeLine(""));
    Splice(at, 0, std::move(block));
    // The insertion has rebuilt the index, so the number is looked up anew.
    return FindSection(name);
}

// Accepts the -1 of FindSection and then yields nothing. A key with an empty value yields an empty
// string, not nothing; the two must be kept apart because a question without a key takes the value
// of the question before.
std::optional<std::string> DefinitionDocument::SectionValue(int section, std::string_view key) const {
    if (section < 0) return std::nullopt;
    const auto& span = sections_[static_cast<std::size_t>(section)];
    for (std::size_t i = span.end; i > span.header + 1; --i) {
        const LineShape shape = ShapeOf(lines_[i - 1].text);
        if (shape.kind == LineShape::Kind::Key && cp1251::EqualsNoCase(shape.name, key)) return std::string(shape.value);
    }
    return std::nullopt;
}

std::optional<std::string> DefinitionDocument::Setting(std::string_view key) const {
    return SectionValue(FindSection(keys::Questions), key);
}

void DefinitionDocument::SetSectionKey(std::string_view sectionName, std::string_view key, std::string_view value,
                                       std::string_view mergeTag) {
    BeginEdit(mergeTag);
    // The section must exist before its body is copied: inserting it can shift the lines and
    // numbers of the sections after it.
    const int section = EnsureSection(sectionName);
    SectionBody body(lines_, BodyLines(section));
    body.Set(key, value);
    ReplaceBody(section, body.Lines());
    EndEdit();
}

void DefinitionDocument::RemoveSectionKey(std::string_view sectionName, std::string_view key) {
    const int section = FindSection(sectionName);
    // Returns before an edit is opened, so removing a key from an absent section does not create
    // the section.
    if (section < 0) return;
    BeginEdit({});
    SectionBody body(lines_, BodyLines(section));
    body.Remove(key);
    ReplaceBody(section, body.Lines());
    EndEdit();
}

void DefinitionDocument::SetSetting(std::string_view key, std::string_view value, std::string_view mergeTag) {
    SetSectionKey(keys::Questions, key, value, mergeTag);
}

void DefinitionDocument::RemoveSetting(std::string_view key) { RemoveSectionKey(keys::Questions, key); }

bool DefinitionDocument::Version3() const {
    return SectionValue(FindSection(keys::VersionSection), keys::Version) == std::string(values::Version3);
}

void DefinitionDocument::SetVersion3(bool on) {
    BeginEdit({});
    const int section = EnsureSection(keys::VersionSection);
    SectionBody body(lines_, BodyLines(section));
    if (on) {
        body.Set(keys::Version, values::Version3);
    } else {
        body.Remove(keys::Version);
    }
    ReplaceBody(section, body.Lines());
    EndEdit();
}

// Questions are numbered from 0 in text order. The reference points into the index and must not be
// used after a change that rebuilds it.
const DefinitionDocument::SectionSpan& DefinitionDocument::QuestionSection(int question) const {
    if (question < 0 || question >= QuestionCount()) throw std::out_of_range("DefinitionDocument: no such question");
    return sections_[static_cast<std::size_t>(questions_[static_cast<std::size_t>(question)])];
}

const std::string& DefinitionDocument::QuestionName(int question) const { return QuestionSection(question).name; }

std::optional<std::string> DefinitionDocument::QuestionValue(int question, std::string_view key) const {
    // Called for its range check, which must come before questions_ is indexed.
    QuestionSection(question);
    return SectionValue(questions_[static_cast<std::size_t>(question)], key);
}

void DefinitionDocument::SetQuestionValue(int question, std::string_view key, std::string_view value,
                                          std::string_view mergeTag) {
    // The range check throws before BeginEdit, so a bad number leaves no edit open.
    QuestionSection(question);
    const int section = questions_[static_cast<std::size_t>(question)];
    BeginEdit(mergeTag);
    SectionBody body(lines_, BodyLines(section));
    body.Set(key, value);
    ReplaceBody(section, body.Lines());
    EndEdit();
}

void DefinitionDocument::RemoveQuestionValue(int question, std::string_view key) {
    QuestionSection(question);
    const int section = questions_[static_cast<std::size_t>(question)];
    BeginEdit({});
    SectionBody body(lines_, BodyLines(section));
    body.Remove(key);
    ReplaceBody(section, body.Lines());
    EndEdit();
}

// Reads what the question's own section says: a missing key becomes empty text here, and nothing
// is taken over from the question before.
QuestionFields DefinitionDocument::Question(int question) const {
    const auto value = [&](std::string_view key) { return QuestionValue(question, key).value_or(""); };
    QuestionFields fields;
    fields.mode = AnswerModeOf(ParseIniInteger(value(keys::TypeOtvet), 0));
    fields.text = value(keys::Vopros);
    fields.expected = value(keys::KeyBoard);
    fields.points = value(keys::Ball);
    fields.theme = value(keys::Theme);
    fields.time = value(keys::Time);
    fields.media = value(keys::Media);
    fields.explanation = value(keys::Obver);

    const int count = VariantCount(value(keys::NumberOtvet));
    // A gap in the numbered keys gives a variant with empty text, so positions keep matching the
    // numbers in the answer.
    for (int i = 1; i <= count; ++i) fields.variants.push_back({value(std::to_string(i)), false});
    if (fields.mode == AnswerMode::Choice) {
        std::string number;
        // The added space ends the last number, so it is handled inside the loop. With three
        // variants, "1 3" marks the first and the third; a number such as 7 is ignored because it
        // names no variant.
        const std::string right = value(keys::TrueOtvet) + ' ';
        for (const char c : right) {
            if (c >= '0' && c <= '9') {
                number += c;
                continue;
            }
            const auto index = TryParseNumber(number);
            if (index && *index >= 1 && *index <= count) fields.variants[static_cast<std::size_t>(*index - 1)].right = true;
            number.clear();
        }
    } else if (fields.mode == AnswerMode::Ordering) {
        // The right order, when "Str" names exactly the variants.
        const auto order = SplitOrder(value(keys::Str));
        // Sorted copies are compared, so repeated texts must occur equally often on both sides. If
        // keys 1 and 2 hold b and a and the order says a, b, the variants come out as a, b; if the
        // two sides differ, the numbered order stays.
        std::vector<std::string> shown, expected(order);
        for (const auto& variant : fields.variants) shown.push_back(variant.text);
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        if (shown == expected) {
            fields.variants.clear();
            for (const auto& text : order) fields.variants.push_back({text, false});
        }
    }
    return fields;
}

void DefinitionDocument::SetMode(int question, AnswerMode mode) {
    // Read before the edit opens: this checks the question number and takes the variants as the
    // old mode shows them.
    const QuestionFields fields = Question(question);
    const int section = questions_[static_cast<std::size_t>(question)];
    BeginEdit({});
    SectionBody body(lines_, BodyLines(section));
    body.Set(keys::TypeOtvet, std::to_string(InfoOf(mode).typeOtvet));
    // The right answer is written out: a missing key would carry over the
    // one of the question before.
    if (mode == AnswerMode::Choice && body.Find(keys::TrueOtvet) < 0)
        body.Set(keys::TrueOtvet, RightNumbersText(fields.variants));
    if (mode == AnswerMode::Typed && body.Find(keys::KeyBoard) < 0) body.Set(keys::KeyBoard, "");
    // Written even when the key exists, since an old order may no longer fit the variants. For a
    // question already in this mode a valid order survives, because Question has returned the
    // variants in it.
    if (mode == AnswerMode::Ordering) body.Set(keys::Str, OrderText(fields.variants));
    ReplaceBody(section, body.Lines());
    EndEdit();
}

// Stores the list under the keys 1 to count; variants beyond MaxVariants get no key. In ordering
// mode the given sequence is itself the right order.
void DefinitionDocument::SetVariants(int question, const std::vector<Variant>& variants, std::string_view mergeTag) {
    const AnswerMode mode = Question(question).mode;
    const int section = questions_[static_cast<std::size_t>(question)];
    const int count = std::min(static_cast<int>(variants.size()), MaxVariants);
    BeginEdit(mergeTag);
    SectionBody body(lines_, BodyLines(section));
    body.Set(keys::NumberOtvet, std::to_string(count));
    for (int i = 0; i < count; ++i) body.Set(std::to_string(i + 1), variants[static_cast<std::size_t>(i)].text);
    // Without this, going from four variants to two would leave the keys 3 and 4 in the text.
    body.RemoveVariantsAbove(count);
    if (mode == AnswerMode::Choice) body.Set(keys::TrueOtvet, RightNumbersText(variants));
    if (mode == AnswerMode::Ordering) body.Set(keys::Str, OrderText(variants));
    ReplaceBody(section, body.Lines());
    EndEdit();
}

std::string DefinitionDocument::NewQuestionName() const {
    // Starts at the next number and skips names already borne by any section, question or not:
    // with three questions and number 4 taken, the result ends in 5.
    for (int number = QuestionCount() + 1;; ++number) {
        const std::string name = W("Вопрос").str() + std::to_string(number);
        if (FindSection(name) < 0) return name;
    }
}

std::vector<DefinitionLine> DefinitionDocument::NewQuestionLines(AnswerMode mode, const std::string& name) const {
    QuestionBlock question;
    question.mode = mode;
    question.points = "1";
    // Written even when empty: a missing key would carry over the value of
    // the question before.
    question.media = "";
    question.explanation = "";
    std::vector<DefinitionLine> lines = {lines_.MakeLine("[" + name + "]")};
    for (const auto& [key, value] : QuestionBlockKeys(question))
        lines.push_back(lines_.MakeLine(key + lines_.KeySeparator() + value));
    return lines;
}

// Needs an open edit. At the end of the text the separating blank goes before the block and the
// block's own trailing blanks are dropped; elsewhere a blank is added after it unless it already
// ends in one.
void DefinitionDocument::InsertBlock(std::vector<DefinitionLine> block, std::size_t at) {
    // A blank line stands between sections.
    if (at == lines_.Size()) {
        if (at > 0 && !IsBlank(lines_[at - 1])) block.insert(block.begin(), lines_.MakeLine(""));
        while (block.size() > 1 && IsBlank(block.back())) block.pop_back();
    } else if (!block.empty() && !IsBlank(block.back())) {
        block.push_back(lines_.MakeLine(""));
    }
    Splice(at, 0, std::move(block));
}

int DefinitionDocument::AddQuestion(AnswerMode mode, int after) {
    const bool atEnd = after < 0 || after >= QuestionCount() - 1;
    // A question added last goes after the end of the last question, which need not be the end of
    // the text. One added in the middle goes at the header of the next question and so takes its
    // number, after + 1.
    const std::size_t at = atEnd ? (questions_.empty() ? lines_.Size() : QuestionSection(QuestionCount() - 1).end)
                                 : QuestionSection(after + 1).header;
    const int index = atEnd ? QuestionCount() : after + 1;
    BeginEdit({});
    InsertBlock(NewQuestionLines(mode, NewQuestionName()), at);
    EndEdit();
    return index;
}

int DefinitionDocument::DuplicateQuestion(int question) {
    const auto& span = QuestionSection(question);
    std::vector<DefinitionLine> block = SectionLines(questions_[static_cast<std::size_t>(question)]);
    // Both the position and the copied lines are taken before the insertion, which rebuilds the
    // index and makes span stale.
    const std::size_t at = span.end;
    block.front() = lines_.MakeLine("[" + NewQuestionName() + "]");
    for (auto& line : block) {
        // The last line of a text may lack an ending. Once other lines follow it, it would run
        // together with the next one.
        if (line.end.empty()) line.end = lines_.LineEnd();
    }
    BeginEdit({});
    InsertBlock(std::move(block), at);
    EndEdit();
    return question + 1;
}

// The section goes with everything up to the next header, including the blank lines that separate
// the two.
void DefinitionDocument::DeleteQuestion(int question) {
    const auto& span = QuestionSection(question);
    BeginEdit({});
    Splice(span.header, span.end - span.header, {});
    EndEdit();
}

// The target is the number the question has afterwards, clamped to the existing range. In A B C D,
// moving 0 to 2 leaves B C D, inserts before D and gives B C A D; moving 0 to 3 inserts after the
// end of D.
void DefinitionDocument::MoveQuestion(int from, int to) {
    const int count = QuestionCount();
    to = std::clamp(to, 0, count - 1);
    if (from == to) return;
    const auto& span = QuestionSection(from);
    std::vector<DefinitionLine> block = SectionLines(questions_[static_cast<std::size_t>(from)]);
    for (auto& line : block) {
        if (line.end.empty()) line.end = lines_.LineEnd();
    }
    // Removal and insertion share one edit, so a single undo restores the old place.
    BeginEdit({});
    Splice(span.header, span.end - span.header, {});
    // After the removal the questions are one fewer; `to` names the place.
    const std::size_t at = to < count - 1 ? QuestionSection(to).header : QuestionSection(count - 2).end;
    InsertBlock(std::move(block), at);
    EndEdit();
}

// Lists first the themes of the [Themes] section in its order, then those found only in questions,
// in order of first use. Two spellings that differ in letter case make one entry, under the first
// spelling met.
std::vector<ThemeInfo> DefinitionDocument::Themes() const {
    // Names match as the player matches them: letter case ignored.
    std::vector<ThemeInfo> themes;
    // Holds positions, not pointers, because the list grows and may move its elements. For the
    // same reason a result of find or add is good only until the next add.
    std::unordered_map<std::string, std::size_t> indexByUpperName;
    const auto find = [&](std::string_view name) -> ThemeInfo* {
        const auto found = indexByUpperName.find(cp1251::UpperCase(name));
        return found == indexByUpperName.end() ? nullptr : &themes[found->second];
    };
    const auto add = [&](ThemeInfo theme) -> ThemeInfo& {
        indexByUpperName.emplace(cp1251::UpperCase(theme.name), themes.size());
        themes.push_back(std::move(theme));
        return themes.back();
    };
    const int section = FindSection(keys::Themes);
    if (section >= 0) {
        for (const auto& line : BodyLines(section)) {
            const LineShape shape = ShapeOf(line.text);
            if (shape.kind != LineShape::Kind::Key) continue;
            if (ThemeInfo* known = find(shape.name)) {
                known->count = shape.value;  // the player reads the last one
            } else {
                add({std::string(shape.name), true, std::string(shape.value), 0});
            }
        }
    }
    // The questions' themes in the player's spelling; questions without
    // any theme count under the empty name.
    std::vector<std::string> questionThemes;
    ThemeCollector collector(questionThemes);
    for (int q = 0; q < QuestionCount(); ++q) {
        const auto own = QuestionValue(q, keys::Theme);
        // The collector is told a missing key from an empty one, since a missing key carries on
        // the theme before it.
        const int index = collector.Add(own ? std::optional<std::string_view>(*own) : std::nullopt);
        const std::string name = index < 0 ? std::string() : questionThemes[static_cast<std::size_t>(index)];
        ThemeInfo* info = find(name);
        if (info == nullptr) info = &add({name, false, "", 0});
        ++info->questions;
    }
    return themes;
}

void DefinitionDocument::SetThemeCount(std::string_view theme, std::string_view count, std::string_view mergeTag) {
    SetSectionKey(keys::Themes, theme, count, mergeTag);
}

void DefinitionDocument::RemoveThemeCount(std::string_view theme) { RemoveSectionKey(keys::Themes, theme); }

// from must be spelled exactly as Themes lists it. With another letter case the theme would not be
// recognised as itself, and changing only its case would be reported as Taken.
DefinitionDocument::RenameProblem DefinitionDocument::CheckThemeRename(std::string_view from,
                                                                     std::string_view to) const {
    if (cp1251::TrimView(to).empty()) return RenameProblem::Empty;
    // The name must read back the same both as a key of [Themes] and as the
    // value of a question's "Theme".
    const std::string keyLine = std::string(to) + "=1";
    const LineShape asKey = ShapeOf(keyLine);  // views into keyLine
    if (asKey.kind != LineShape::Kind::Key || asKey.name != to) return RenameProblem::NotAName;
    // The player tells themes apart without regard to letter case, so only
    // the theme itself may already bear the name in another case.
    for (const auto& theme : Themes()) {
        if (theme.name != from && cp1251::EqualsNoCase(theme.name, to)) return RenameProblem::Taken;
    }
    return RenameProblem::None;
}

void DefinitionDocument::RenameTheme(std::string_view from, std::string_view to) {
    if (CheckThemeRename(from, to) != RenameProblem::None)
        throw std::invalid_argument("DefinitionDocument: bad theme name");
    if (from == to) return;
    // The questions that name the theme, found before any of them changes.
    std::vector<int> naming;
    // Follows the theme in force from question to question. With themes A, none, B, A, renaming A
    // collects questions 0 and 3; question 1 is left without a key and follows question 0 to the
    // new name.
    std::string current;
    for (int q = 0; q < QuestionCount(); ++q) {
        const auto theme = QuestionValue(q, keys::Theme);
        if (theme) current = *theme;
        // A question without the key takes the theme before it; only the
        // first question takes the empty one, which has no key to rename.
        if (current == from && (theme || q == 0)) naming.push_back(q);
    }
    BeginEdit({});
    // The empty theme has no key in this section, so there is nothing to rename there.
    if (const int section = FindSection(keys::Themes); section >= 0 && !from.empty()) {
        SectionBody body(lines_, BodyLines(section));
        body.RenameKey(from, to);
        ReplaceBody(section, body.Lines());
    }
    // The first question may gain a line here, which shifts the sections below. Question numbers
    // stay valid because no header changes, and each body is copied only after the previous one
    // was written back.
    for (const int q : naming) {
        const int section = questions_[static_cast<std::size_t>(q)];
        SectionBody body(lines_, BodyLines(section));
        body.Set(keys::Theme, to);
        ReplaceBody(section, body.Lines());
    }
    EndEdit();
}

int DefinitionDocument::QuestionOfLine(int line) const {
    if (line < 1) return -1;
    const auto index = static_cast<std::size_t>(line - 1);
    // The questions stand in text order: the last one that starts at or
    // before the line is the only candidate.
    const auto after = std::upper_bound(questions_.begin(), questions_.end(), index, [&](std::size_t i, int section) {
        return i < sections_[static_cast<std::size_t>(section)].header;
    });
    if (after == questions_.begin()) return -1;
    const int question = static_cast<int>(after - questions_.begin()) - 1;
    // The candidate may have ended already: a section that is not a question can stand between it
    // and the line.
    return index < QuestionSection(question).end ? question : -1;
}

}  // namespace quizora::document
