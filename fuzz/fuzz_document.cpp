// The editor's document over any bytes: reading and writing back gives the
// same bytes, and edits undone give them back too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/definition_document.h"
#include "package/definition_keys.h"

using quizora::AnswerMode;
using quizora::document::DefinitionDocument;

// Builds the document from the raw input, runs a fixed series of edits over it and takes them all
// back. Nothing is caught, so an exception escaping any call ends the run just as the aborts do.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    DefinitionDocument document = DefinitionDocument::FromBytes(bytes);
    if (document.Bytes() != bytes) std::abort();

    document.SetSetting(quizora::keys::Random, "yes");
    // The input's length picks the second argument: 9 bytes pass 0, 10 bytes pass -1, so a corpus
    // of mixed sizes runs both.
    const int added = document.AddQuestion(AnswerMode::Ordering, size % 3 == 0 ? 0 : -1);
    document.SetVariants(added, {{"a", false}, {"b", false}});
    if (document.QuestionCount() > 1) {
        document.MoveQuestion(0, document.QuestionCount() - 1);
        document.DuplicateQuestion(0);
        document.SetQuestionValue(0, quizora::keys::Vopros, "x\ny");
        document.DeleteQuestion(document.QuestionCount() - 1);
    }
    document.SetThemeCount("T", "1");
    // A copy, because the name is still needed while RenameTheme changes the document.
    const std::string first = document.Themes().front().name;
    if (document.CheckThemeRename(first, "Renamed") == DefinitionDocument::RenameProblem::None)
        document.RenameTheme(first, "Renamed");
    while (document.CanUndo()) document.Undo();
    // Checked only once CanUndo() is false, so one edit that undoes incompletely shows up here.
    if (document.Bytes() != bytes || document.Modified()) std::abort();
    return 0;
}
