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
#include "platform/model_window.h"
#include "testing/font_settings.h"

namespace quizora {

class ResultsContext;
struct ReportLine;

// ResultsWindow, the results window: the mark and verdict on page "Оценка", the
// protocol on page "Протокол", and the buttons that save the report and the
// statement and leave the program. Created hidden and empty; completion
// fills and shows it, and its controls are made then.
class ResultsWindow : public DeferredFrame, public ModelWindow {
public:
    explicit ResultsWindow(ResultsContext& context);

    void ShowModel() override;
    // Makes the controls, once.
    void EnsureControls();

    // Handlers, as the window's events call them.
    void FormActivate();
    void ProtocolLineClick(int line);  // the student selected a line of Report
    void SaveReportClick();         // "Сохранить отчет"
    void StatementClick();        // "Создать ведомость"
    void ExitClick();         // "Выход"

    wxNotebook* pages = nullptr;
    wxPanel* markPage = nullptr;  // "Оценка"
    wxPanel* protocolPage = nullptr;  // "Протокол"
    wxStaticText* finishedLabel = nullptr;
    wxStaticText* markCaption = nullptr;
    wxStaticText* mark = nullptr;
    wxStaticText* fullNameLine = nullptr;
    wxStaticText* groupLine = nullptr;
    wxStaticText* percentLine = nullptr;
    wxStaticText* threshold = nullptr;
    wxStaticText* verdict = nullptr;
    wxListBox* protocolList = nullptr;
    wxButton* saveReportButton = nullptr;
    wxButton* statementButton = nullptr;
    wxButton* exitButton = nullptr;

private:
    void BuildControls();
    void ApplyReport();
    void FitProtocol(int attemptsLeft);
    void ApplyFont(const FontSettings& font);

    ResultsContext& context_;
    std::vector<std::string> shownLines_;  // what Report shows, as Windows-1251
    FontSettings appliedFont_;
};

}  // namespace quizora
