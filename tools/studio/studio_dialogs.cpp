/*
 * Puts the editor's questions and messages to the user as modal wxWidgets dialogs over parent_.
 * Each call returns once the user has answered. The three choosers give an empty optional on
 * cancel and otherwise pass the toolkit's text through PathOf.
 */
#include "studio_dialogs.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "wx_studio_text.h"

namespace quizora::studio {

namespace {

// Windows paths are wide, so the wide text is used directly. Elsewhere the bytes are passed as
// char8_t, which tells the path that they are UTF-8 whatever the locale.
std::filesystem::path PathOf(const wxString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.ToStdWstring());
#else
    const auto utf8 = text.utf8_string();
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#endif
}

}  // namespace

std::optional<std::filesystem::path> WxStudioDialogs::ChooseFileToOpen(const std::string& title,
                                                                       const std::string& wildcard) {
    wxFileDialog dialog(parent_, U(title), "", "", U(wildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return PathOf(dialog.GetPath());
}

std::optional<std::filesystem::path> WxStudioDialogs::ChooseFileToSave(const std::string& title,
                                                                       const std::string& wildcard,
                                                                       const std::string& defaultName) {
    // The toolkit asks before an existing file is chosen, so a returned path has already been
    // agreed to.
    wxFileDialog dialog(parent_, U(title), "", U(defaultName), U(wildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return PathOf(dialog.GetPath());
}

std::optional<std::filesystem::path> WxStudioDialogs::ChooseFolder(const std::string& title) {
    wxDirDialog dialog(parent_, U(title), "", wxDD_DEFAULT_STYLE);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return PathOf(dialog.GetPath());
}

StudioDialogs::Unsaved WxStudioDialogs::AskAboutUnsaved(const std::string& testName) {
    wxMessageDialog dialog(parent_, U("Сохранить изменения в тесте «" + testName + "»?"), "Quizora Studio",
                           wxYES_NO | wxCANCEL | wxICON_QUESTION);
    dialog.SetYesNoCancelLabels(U("Сохранить"), U("Не сохранять"), U("Отмена"));
    // Anything but the two explicit answers, closing the dialog included, counts as Cancel, so
    // nothing is discarded by accident.
    switch (dialog.ShowModal()) {
        case wxID_YES: return Unsaved::Save;
        case wxID_NO: return Unsaved::Discard;
        default: return Unsaved::Cancel;
    }
}

bool WxStudioDialogs::Confirm(const std::string& question, const std::string& yes) {
    // The refusing button is the default, so a stray Enter does not confirm.
    wxMessageDialog dialog(parent_, U(question), "Quizora Studio", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    dialog.SetYesNoLabels(U(yes), U("Отмена"));
    return dialog.ShowModal() == wxID_YES;
}

void WxStudioDialogs::ShowError(const std::string& text) {
    wxMessageBox(U(text), "Quizora Studio", wxOK | wxICON_WARNING, parent_);
}

void WxStudioDialogs::ShowInfo(const std::string& text) {
    wxMessageBox(U(text), "Quizora Studio", wxOK | wxICON_INFORMATION, parent_);
}

}  // namespace quizora::studio
