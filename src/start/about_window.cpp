#include "start/about_window.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace quizora {

namespace {
constexpr const char* Version = "0.1.0";
constexpr const char* WebPage = "https://quizora.example/";
constexpr const char* MailAddress = "mailto:support@quizora.example?subject=Quizora";
}  // namespace

Form5::Form5() : DeferredDialog(wxString::FromUTF8("О программе"), wxDEFAULT_DIALOG_STYLE) {}

bool Form5::Show(bool show) {
    if (show && !built_) BuildControls();
    return DeferredDialog::Show(show);
}

void Form5::BuildControls() {
    built_ = true;
    MakeWindow();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxStaticText(this, wxID_ANY, "Quizora");
    name->SetFont(name->GetFont().Bold().Scaled(1.6f));
    sizer->Add(name, wxSizerFlags().Centre().Border(wxALL, FromDIP(10)));
    sizer->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Программа для тестирования знаний, версия ") + Version),
               wxSizerFlags().Centre().Border(wxLEFT | wxRIGHT, FromDIP(10)));
    // Both links go to the desktop's default browser and mail program.
    sizer->Add(new wxHyperlinkCtrl(this, wxID_ANY, wxString::FromUTF8("Сайт программы"), WebPage),
               wxSizerFlags().Centre().Border(wxTOP, FromDIP(10)));
    sizer->Add(new wxHyperlinkCtrl(this, wxID_ANY, wxString::FromUTF8("Написать разработчикам"), MailAddress),
               wxSizerFlags().Centre().Border(wxTOP, FromDIP(4)));
    sizer->Add(new wxButton(this, wxID_OK, "OK"), wxSizerFlags().Centre().Border(wxALL, FromDIP(10)));
    SetSizerAndFit(sizer);
    Centre();
}

}  // namespace quizora
