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

Form4::Form4(ResultsContext& program)
    : DeferredFrame(ToWx(W("Quizora - Протокол тестирования")), wxDEFAULT_FRAME_STYLE),
      program_(program) {}

void Form4::EnsureControls() {
    if (PageControl != nullptr) return;
    MakeWindow();
    BuildControls();

    Report->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { ReportClick(event.GetSelection()); });
    Button1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button1Click(); });
    vedomost->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { vedomostClick(); });
    Button2->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button2Click(); });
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

void Form4::BuildControls() {
    auto* background = new wxPanel(this);
    PageControl = new wxNotebook(background, wxID_ANY);

    // Page "Оценка": the mark at the top right, the details below.
    TabSheet1 = new wxPanel(PageControl);
    Label1 = new wxStaticText(TabSheet1, wxID_ANY, ToWx(W("Тестирование завершено!")));
    Label1->SetFont(Label1->GetFont().Bold());
    Label2 = new wxStaticText(TabSheet1, wxID_ANY, wxEmptyString);
    ocenka = new wxStaticText(TabSheet1, wxID_ANY, wxEmptyString);
    ocenka->SetFont(wxFont(wxFontInfo(FromDIP(wxSize(0, 96))).FaceName("Tahoma").Bold()));
    ocenka->SetForegroundColour(MarkRed);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* captions = new wxBoxSizer(wxVERTICAL);
    captions->Add(Label1, wxSizerFlags().Border(wxBOTTOM, FromDIP(4)));
    captions->Add(Label2);
    top->Add(captions, wxSizerFlags(1).Border(wxALL, FromDIP(8)));
    top->Add(ocenka, wxSizerFlags().Border(wxRIGHT, FromDIP(8)));

    auto* details = new wxBoxSizer(wxVERTICAL);
    const wxFont detailFont(wxFontInfo(FromDIP(wxSize(0, 16))).FaceName("Tahoma").Bold());
    for (wxStaticText** label : {&fio, &group, &Label3, &porog, &res}) {
        *label = new wxStaticText(TabSheet1, wxID_ANY, wxEmptyString);
        (*label)->SetFont(detailFont);
        details->Add(*label, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8)));
    }
    auto* page1 = new wxBoxSizer(wxVERTICAL);
    page1->Add(top, wxSizerFlags().Expand());
    page1->Add(details, wxSizerFlags(1).Expand().Border(wxTOP, FromDIP(8)));
    TabSheet1->SetSizer(page1);

    // Page "Протокол": the protocol list fills it.
    TabSheet2 = new wxPanel(PageControl);
    Report = new wxListBox(TabSheet2, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
    auto* page2 = new wxBoxSizer(wxVERTICAL);
    page2->Add(Report, wxSizerFlags(1).Expand());
    TabSheet2->SetSizer(page2);

    PageControl->AddPage(TabSheet1, ToWx(W("Оценка")), true);
    PageControl->AddPage(TabSheet2, ToWx(W("Протокол")));

    // The bottom strip: the three buttons at its right edge, one above the other.
    Button1 = new wxButton(background, wxID_ANY, ToWx(W("Сохранить отчет")));
    vedomost = new wxButton(background, wxID_ANY, ToWx(W("Создать ведомость")));
    Button2 = new wxButton(background, wxID_ANY, ToWx(W("Выход")));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* button : {Button1, vedomost, Button2})
        buttons->Add(button, wxSizerFlags().Expand().Border(wxTOP, FromDIP(4)));

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(PageControl, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(4)));
    main->Add(buttons, wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4)));
    background->SetSizer(main);
}

void Form4::FormActivate() { program_.platform.HideTaskbarWindow(); }

void Form4::ReportClick(int line) {
    // Only the student's own selection gets here: a selection made from code
    // sends no event.
    program_.result.protocolCursor = line;
    RunHandler(program_.windows, [&] { quizora::ReportClick(program_, line); });
}

void Form4::Button1Click() {
    RunHandler(program_.windows, [&] { SaveReportClick(program_); });
}

void Form4::vedomostClick() {
    RunHandler(program_.windows, [&] { SaveStatementClick(program_); });
}

void Form4::Button2Click() {
    RunHandler(program_.windows, [&] { ConfirmExit(program_); });
}

void Form4::ApplyScreen() {
    const AttemptResult& result = program_.result;
    // A window never shown has nothing to show.
    if (PageControl == nullptr && !result.shown) return;
    EnsureControls();
    SetLabelIfChanged(Label2, result.markLine);
    SetLabelIfChanged(ocenka, result.mark);
    const wxColour markColour = result.passed ? MarkGreen : MarkRed;
    if (ocenka->GetForegroundColour() != markColour) {
        ocenka->SetForegroundColour(markColour);
        ocenka->Refresh();
    }
    SetLabelIfChanged(fio, result.studentLine);
    SetLabelIfChanged(group, result.groupLine);
    SetLabelIfChanged(Label3, result.percentLine);
    SetLabelIfChanged(porog, result.threshold);
    SetLabelIfChanged(res, result.verdict);
    TabSheet1->Layout();
    ApplyFont(program_.attempt.font);
    ApplyReport();
    if (IsShown() != result.shown) {
        Show(result.shown);
        if (result.shown) CallAfter([this] { FitProtocol(20); });
    }
}

void Form4::ApplyReport() {
    const AttemptResult& result = program_.result;
    const std::vector<ReportLine>& report = program_.attempt.protocol;
    bool same = shownLines_.size() == report.size();
    for (std::size_t i = 0; same && i < shownLines_.size(); ++i) same = shownLines_[i] == report[i].text;
    if (!same) {
        shownLines_.clear();
        wxArrayString items;
        for (const ReportLine& line : report) {
            shownLines_.push_back(line.text);
            items.Add(ToWx(line.text));
        }
        Report->Set(items);
    }
    const int selection = result.protocolCursor;
    if (selection >= 0 && selection < static_cast<int>(Report->GetCount())) {
        if (Report->GetSelection() != selection) Report->SetSelection(selection);
    } else if (Report->GetSelection() != wxNOT_FOUND) {
        Report->SetSelection(wxNOT_FOUND);
    }
}

// Once the window is on the screen and laid out, it grows to show the whole
// protocol, its longest line and all its lines, as far as the screen
// allows, so the student reads it without scrolling.
void Form4::FitProtocol(int attemptsLeft) {
    // The list fills its page as the shown page fills it. The toolkit lays
    // the pages out only once the window is on the screen.
    const wxSize page = PageControl->GetCurrentPage()->GetSize();
    if (page.x < FromDIP(100) || page.y < FromDIP(100)) {
        if (attemptsLeft > 0) CallAfter([this, attemptsLeft] { FitProtocol(attemptsLeft - 1); });
        return;
    }
    int widest = 0;
    for (unsigned int i = 0; i < Report->GetCount(); ++i)
        widest = std::max(widest, Report->GetTextExtent(Report->GetString(i)).x);
    // Lines of a list have some room between them (more on some desktops
    // than others: a little too much only makes the window a little larger).
    const int lines = static_cast<int>(Report->GetCount()) * (Report->GetCharHeight() + FromDIP(6));
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, Report);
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

void Form4::ApplyFont(const FontSettings& font) {
    if (!font.enabled || font == appliedFont_) return;
    appliedFont_ = font;
    wxFont changed = Report->GetFont();
    changed.SetFaceName(ToWx(font.name));
    if (font.size > 0) changed.SetPointSize(font.size);
    if (font.bold) changed.SetWeight(wxFONTWEIGHT_BOLD);
    if (font.italic) changed.SetStyle(wxFONTSTYLE_ITALIC);
    if (font.underline) changed.SetUnderlined(true);
    Report->SetFont(changed);
    const wxColour colour = ColourOf(font.color);
    if (colour.IsOk()) Report->SetForegroundColour(colour);
    Report->Refresh();
}

}  // namespace quizora
