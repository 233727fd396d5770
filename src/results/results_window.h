#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "platform/deferred_top_level.h"
#include "platform/screen_window.h"
#include "testing/font_settings.h"

namespace quizora {

class ResultsContext;
struct ReportLine;

// Form4, the results window: the mark and verdict on page "Оценка", the
// protocol on page "Протокол", and the buttons that save the report and the
// statement and leave the program. Created hidden and empty; completion
// fills and shows it, and its controls are made then.
class Form4 : public DeferredFrame, public ScreenWindow {
public:
    explicit Form4(ResultsContext& program);

    void ApplyScreen() override;
    // Makes the controls, once.
    void EnsureControls();

    // Handlers, as the window's events call them.
    void FormActivate();
    void ReportClick(int line);  // the student selected a line of Report
    void Button1Click();         // "Сохранить отчет"
    void vedomostClick();        // "Создать ведомость"
    void Button2Click();         // "Выход"

    wxNotebook* PageControl = nullptr;
    wxPanel* TabSheet1 = nullptr;  // "Оценка"
    wxPanel* TabSheet2 = nullptr;  // "Протокол"
    wxStaticText* Label1 = nullptr;
    wxStaticText* Label2 = nullptr;
    wxStaticText* ocenka = nullptr;
    wxStaticText* fio = nullptr;
    wxStaticText* group = nullptr;
    wxStaticText* Label3 = nullptr;
    wxStaticText* porog = nullptr;
    wxStaticText* res = nullptr;
    wxListBox* Report = nullptr;
    wxButton* Button1 = nullptr;
    wxButton* vedomost = nullptr;
    wxButton* Button2 = nullptr;

private:
    void BuildControls();
    void ApplyReport();
    void FitProtocol(int attemptsLeft);
    void ApplyFont(const FontSettings& font);

    ResultsContext& program_;
    std::vector<std::string> shownLines_;  // what Report shows, as Windows-1251
    FontSettings appliedFont_;
};

}  // namespace quizora
