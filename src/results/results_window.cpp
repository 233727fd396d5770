#include "results/results_window.h"

#include <wx/display.h>
#include <wx/font.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "package/cp1251_literal.h"
#include "platform/ui_handler.h"
#include "platform/wx_text.h"
#include "results/answer_viewer.h"
#include "results/report_files.h"
#include "results/statement.h"
#include "testing/exit_flow.h"
#include "results/results_context.h"

namespace quizora {
namespace {

// The design's colours of the mark: red, green when the attempt passed.
const wxColour MarkRed(255, 0, 0);
const wxColour MarkGreen(0, 128, 0);

// The platform's colour encoding: 0x00BBGGRR for plain colours; anything with
// a high byte (a system colour) keeps the control's own colour.
wxColour ColourOf(int encoded) {
    const auto bits = static_cast<unsigned int>(encoded);
    if ((bits >> 24) != 0) return wxNullColour;
    return wxColour(static_cast<unsigned char>(bits & 0xFF), static_cast<unsigned char>((bits >> 8) & 0xFF),
                    static_cast<unsigned char>((bits >> 16) & 0xFF));
}

void SetLabelIfChanged(wxStaticText* label, const std::string& text) {
    const wxString wanted = ToWx(text);
    if (label->GetLabel() != wanted) label->SetLabel(wanted);
}

}  // namespace

ResultsWindow::ResultsWindow(ResultsContext& context)
    : DeferredFrame(ToWx(W("Quizora - Протокол тестирования")), wxDEFAULT_FRAME_STYLE),
      context_(context) {}

void ResultsWindow::EnsureControls() {
    if (pages != nullptr) return;
    MakeWindow();
    BuildControls();

    protocolList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { ProtocolLineClick(event.GetSelection()); });
    saveReportButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveReportClick(); });
    statementButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StatementClick(); });
    exitButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExitClick(); });
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive()) FormActivate();
        event.Skip();
    });
    // The close box does nothing: only "Выход" leaves.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto()) event.Veto();
    });

    // Sizes of the client area: a window manager's title bar and borders
    // come on top of them.
    SetMinClientSize(FromDIP(wxSize(484, 430)));
    SetClientSize(FromDIP(wxSize(484, 430)));
    Centre();
}

void ResultsWindow::BuildControls() {
    auto* background = new wxPanel(this);
    pages = new wxNotebook(background, wxID_ANY);

    // Page "Оценка": the mark at the top right, the details below.
    markPage = new wxPanel(pages);
    finishedLabel = new wxStaticText(markPage, wxID_ANY, ToWx(W("Тестирование завершено!")));
    finishedLabel->SetFont(finishedLabel->GetFont().Bold());
    markCaption = new wxStaticText(markPage, wxID_ANY, wxEmptyString);
    mark = new wxStaticText(markPage, wxID_ANY, wxEmptyString);
    mark->SetFont(wxFont(wxFontInfo(FromDIP(wxSize(0, 96))).FaceName("Tahoma").Bold()));
    mark->SetForegroundColour(MarkRed);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* captions = new wxBoxSizer(wxVERTICAL);
    captions->Add(finishedLabel, wxSizerFlags().Border(wxBOTTOM, FromDIP(4)));
    captions->Add(markCaption);
    top->Add(captions, wxSizerFlags(1).Border(wxALL, FromDIP(8)));
    top->Add(mark, wxSizerFlags().Border(wxRIGHT, FromDIP(8)));

    auto* details = new wxBoxSizer(wxVERTICAL);
    const wxFont detailFont(wxFontInfo(FromDIP(wxSize(0, 16))).FaceName("Tahoma").Bold());
    for (wxStaticText** label : {&fullNameLine, &groupLine, &percentLine, &threshold, &verdict}) {
        *label = new wxStaticText(markPage, wxID_ANY, wxEmptyString);
        (*label)->SetFont(detailFont);
        details->Add(*label, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8)));
    }
    auto* page1 = new wxBoxSizer(wxVERTICAL);
    page1->Add(top, wxSizerFlags().Expand());
    page1->Add(details, wxSizerFlags(1).Expand().Border(wxTOP, FromDIP(8)));
    markPage->SetSizer(page1);

    // Page "Протокол": the protocol list fills it.
    protocolPage = new wxPanel(pages);
    protocolList = new wxListBox(protocolPage, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    auto* page2 = new wxBoxSizer(wxVERTICAL);
    page2->Add(protocolList, wxSizerFlags(1).Expand());
    protocolPage->SetSizer(page2);

    pages->AddPage(markPage, ToWx(W("Оценка")), true);
    pages->AddPage(protocolPage, ToWx(W("Протокол")));

    // The bottom strip: the three buttons at its right edge, one above the other.
    saveReportButton = new wxButton(background, wxID_ANY, ToWx(W("Сохранить отчет")));
    statementButton = new wxButton(background, wxID_ANY, ToWx(W("Создать ведомость")));
    exitButton = new wxButton(background, wxID_ANY, ToWx(W("Выход")));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {saveReportButton, statementButton, exitButton})
        buttons->Add(button, wxSizerFlags().Expand().Border(wxTOP, FromDIP(4)));

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(pages, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(4)));
    main->Add(buttons, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4)));
    background->SetSizer(main);
}

void ResultsWindow::FormActivate() { context_.platform.HideTaskbarWindow(); }

void ResultsWindow::ProtocolLineClick(int line) {
    // Only the student's own selection gets here: a selection made from code
    // sends no event.
    context_.result.protocolCursor = line;
    RunHandler(context_.windows, [&] { OpenRightAnswer(context_, line); });
}

void ResultsWindow::SaveReportClick() {
    RunHandler(context_.windows, [&] { quizora::SaveReportClick(context_); });
}

void ResultsWindow::StatementClick() {
    RunHandler(context_.windows, [&] { SaveStatementClick(context_); });
}

void ResultsWindow::ExitClick() {
    RunHandler(context_.windows, [&] { ConfirmExit(context_); });
}

void ResultsWindow::ShowModel() {
    const AttemptResult& result = context_.result;
    // A window never shown has nothing to show.
    if (pages == nullptr && !result.shown) return;
    EnsureControls();
    SetLabelIfChanged(markCaption, result.markLine);
    SetLabelIfChanged(mark, result.mark);
    const wxColour markColour = result.passed ? MarkGreen : MarkRed;
    if (mark->GetForegroundColour() != markColour) {
        mark->SetForegroundColour(markColour);
        mark->Refresh();
    }
    SetLabelIfChanged(fullNameLine, result.studentLine);
    SetLabelIfChanged(groupLine, result.groupLine);
    SetLabelIfChanged(percentLine, result.percentLine);
    SetLabelIfChanged(threshold, result.threshold);
    SetLabelIfChanged(verdict, result.verdict);
    markPage->Layout();
    ApplyFont(context_.attempt.Font());
    ApplyReport();
    if (IsShown() != result.shown) {
        Show(result.shown);
        if (result.shown) CallAfter([this] { FitProtocol(20); });
    }
}

void ResultsWindow::ApplyReport() {
    const AttemptResult& result = context_.result;
    const std::vector<ReportLine>& report = context_.attempt.Protocol();
    bool same = shownLines_.size() == report.size();
    for (std::size_t i = 0; same && i < shownLines_.size(); ++i) same = shownLines_[i] == report[i].text;
    if (!same) {
        shownLines_.clear();
        wxArrayString items;
        for (const ReportLine& line : report) {
            shownLines_.push_back(line.text);
            items.Add(ToWx(line.text));
        }
        protocolList->Set(items);
    }
    const int selection = result.protocolCursor;
    if (selection >= 0 && selection < static_cast<int>(protocolList->GetCount())) {
        if (protocolList->GetSelection() != selection) protocolList->SetSelection(selection);
    } else if (protocolList->GetSelection() != wxNOT_FOUND) {
        protocolList->SetSelection(wxNOT_FOUND);
    }
}

// Once the window is on the screen and laid out, it grows to show the whole
// protocol, its longest line and all its lines, as far as the screen
// allows, so the student reads it without scrolling.
void ResultsWindow::FitProtocol(int attemptsLeft) {
    // The list fills its page as the shown page fills it. The toolkit lays
    // the pages out only once the window is on the screen.
    const wxSize page = pages->GetCurrentPage()->GetSize();
    if (page.x < FromDIP(100) || page.y < FromDIP(100)) {
        if (attemptsLeft > 0) CallAfter([this, attemptsLeft] { FitProtocol(attemptsLeft - 1); });
        return;
    }
    int widest = 0;
    for (unsigned int i = 0; i < protocolList->GetCount(); ++i)
        widest = std::max(widest, protocolList->GetTextExtent(protocolList->GetString(i)).x);
    // Lines of a list have some room between them (more on some desktops
    // than others: a little too much only makes the window a little larger).
    const int lines = static_cast<int>(protocolList->GetCount()) * (protocolList->GetCharHeight() + FromDIP(6));
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, protocolList);
    const wxSize wanted(widest + scrollBar + FromDIP(16), lines + FromDIP(8));

    const wxRect screen = wxDisplay(this).GetClientArea();
    const wxSize frame = GetSize() - GetClientSize();
    const wxSize client = GetClientSize();
    const wxSize fitted(std::clamp(client.x + wanted.x - page.x, client.x, std::max(client.x, screen.width - frame.x)),
                        std::clamp(client.y + wanted.y - page.y, client.y, std::max(client.y, screen.height - frame.y)));
    if (fitted == client) return;
    SetClientSize(fitted);
    Centre();
}

void ResultsWindow::ApplyFont(const FontSettings& font) {
    if (!font.enabled || font == appliedFont_) return;
    appliedFont_ = font;
    wxFont changed = protocolList->GetFont();
    changed.SetFaceName(ToWx(font.name));
    if (font.size > 0) changed.SetPointSize(font.size);
    if (font.bold) changed.SetWeight(wxFONTWEIGHT_BOLD);
    if (font.italic) changed.SetStyle(wxFONTSTYLE_ITALIC);
    if (font.underline) changed.SetUnderlined(true);
    protocolList->SetFont(changed);
    const wxColour colour = ColourOf(font.color);
    if (colour.IsOk()) protocolList->SetForegroundColour(colour);
    protocolList->Refresh();
}

}  // namespace quizora
