/*
 * Builds the About window and follows its two links. The controls are made once, at the first
 * Show(true). A click on a link leads to OpenGuide or WriteToAuthors, which pass an address to the
 * platform's OpenAddress and show a Russian message when it returns false.
 */
#include "start/about_window.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "package/cp1251_literal.h"
#include "platform/platform.h"

namespace quizora {

namespace {
constexpr const char* Version = "0.1.0";
constexpr const char* MailAddress = "mailto:support@quizora.example?subject=Quizora";

// A file's address for the browser, its letters and blanks escaped.
std::string FileAddress(const std::filesystem::path& file) {
#ifdef _WIN32
    const wxString name(file.wstring());
#else
    // u8string() gives UTF-8 whatever the locale is. Its char8_t is a type apart from char, hence
    // the cast before FromUTF8.
    const std::u8string utf8 = file.u8string();
    const wxString name = wxString::FromUTF8(reinterpret_cast<const char*>(utf8.data()), utf8.size());
#endif
    return wxFileName::FileNameToURL(wxFileName(name)).utf8_string();
}
}  // namespace

AboutWindow::AboutWindow(Platform& platform)
    : DeferredDialog(wxString::FromUTF8("О программе"), wxDEFAULT_DIALOG_STYLE), platform_(platform) {}

void AboutWindow::OpenGuide() {
    // The path is asked for at each click, not kept. An empty path means there is no guide to
    // open, so it is tested before an address is made of it.
    const std::filesystem::path guide = platform_.TeachersGuide();
    if (guide.empty()) {
        platform_.ShowMessage(W("Руководство не установлено на этом компьютере.").str(), MessageIcon::Information,
                              MessageButtons::Ok);
    } else if (!platform_.OpenAddress(FileAddress(guide))) {
        platform_.ShowMessage(W("На этом компьютере нет браузера, чтобы открыть руководство.").str(),
                              MessageIcon::Information, MessageButtons::Ok);
    }
}

void AboutWindow::WriteToAuthors() {
    if (!platform_.OpenAddress(MailAddress))
        platform_.ShowMessage(W("На этом компьютере нет почтовой программы. Адрес разработчиков: "
                                "support@quizora.example").str(),
                              MessageIcon::Information, MessageButtons::Ok);
}

bool AboutWindow::Show(bool show) {
    // Show(false) before the first Show(true) builds nothing, and later calls find built_ set, so
    // the controls are never added twice.
    if (show && !built_) BuildControls();
    return DeferredDialog::Show(show);
}

void AboutWindow::BuildControls() {
    built_ = true;
    // The dialog has to be made before the controls, which take it as their parent.
    MakeWindow();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxStaticText(this, wxID_ANY, "Quizora");
    name->SetFont(name->GetFont().Bold().Scaled(1.6f));
    sizer->Add(name, wxSizerFlags().Centre().Border(wxALL, FromDIP(10)));
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Программа для тестирования знаний, версия ") + Version),
               wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, FromDIP(10)));
    // The links are followed here, not by the toolkit, whose failure would
    // speak English.
    auto* guide = new wxHyperlinkCtrl(this, wxID_ANY, wxString::FromUTF8("Руководство учителя"), "guide.html");
    // The event is not skipped, which keeps the control from opening its own "guide.html".
    guide->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OpenGuide(); });
    sizer->Add(guide, wxSizerFlags().Centre().Border(wxTOP, FromDIP(10)));
    auto* mail = new wxHyperlinkCtrl(this, wxID_ANY, wxString::FromUTF8("Написать разработчикам"), MailAddress);
    mail->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { WriteToAuthors(); });
    sizer->Add(mail, wxSizerFlags().Centre().Border(wxTOP, FromDIP(4)));
    // wxDialog closes by itself on a button with wxID_OK, so no handler is bound.
    sizer->Add(new wxButton(this, wxID_OK, "OK"), wxSizerFlags().Centre().Border(wxALL, FromDIP(10)));
    // Fitting comes after the last Add, so that every control counts, and before Centre, which
    // needs the final size.
    SetSizerAndFit(sizer);
    Centre();
}

}  // namespace quizora
