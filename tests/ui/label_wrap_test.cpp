#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <vector>

#include "platform/wx_fit.h"

namespace quizora {
namespace {

// A label wrapped as the start windows wrap theirs, inside a hidden frame.
struct WrappedLabel {
    explicit WrappedLabel(const wxString& text, int width, int minHeight = 0) {
        frame = new wxFrame(nullptr, wxID_ANY, "Wrap");
        panel = new wxPanel(frame);
        label = new wxStaticText(panel, wxID_ANY, text, wxPoint(0, 0), wxSize(width, 10), wxST_NO_AUTORESIZE);
        height = FitWrappedLabel(label, width, minHeight);
    }
    ~WrappedLabel() { frame->Destroy(); }

    std::vector<wxString> Lines() const {
        const wxArrayString lines = wxSplit(label->GetLabel(), '\n', '\0');
        return {lines.begin(), lines.end()};
    }
    // Widths as a drawing context measures them, which is how the layout
    // checks of the window tests see a label.
    int LineWidth(const wxString& line) const {
        wxClientDC dc(label);
        dc.SetFont(label->GetFont());
        return dc.GetTextExtent(line).x;
    }

    wxFrame* frame;
    wxPanel* panel;
    wxStaticText* label;
    int height;
};

TEST(LabelWrap, LinesBreakAtBlanksAndFitTheWidth) {
    const wxString text = wxString::FromUTF8("Укажите ваши персональные данные и нажмите кнопку \"Начать тестирование\".");
    const int width = 150;
    WrappedLabel wrapped(text, width);
    const auto lines = wrapped.Lines();
    ASSERT_GE(lines.size(), 3u);
    wxString joined;
    for (const wxString& line : lines) {
        EXPECT_LE(wrapped.LineWidth(line), width) << line.utf8_string();
        EXPECT_FALSE(line.empty());
        EXPECT_FALSE(line.StartsWith(" ") || line.EndsWith(" ")) << line.utf8_string();
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    // The label is as tall as its lines and as wide as it was given.
    wxClientDC dc(wrapped.label);
    dc.SetFont(wrapped.label->GetFont());
    EXPECT_GE(wrapped.height, dc.GetMultiLineTextExtent(wrapped.label->GetLabel()).y);
    EXPECT_EQ(wrapped.label->GetSize(), wxSize(width, wrapped.height));
}

TEST(LabelWrap, ShortTextStaysAndKeepsItsLineBreaksAndTheMinimumHeight) {
    WrappedLabel oneLine(wxString::FromUTF8("Пароль:"), 300, 40);
    EXPECT_EQ(oneLine.label->GetLabel(), wxString::FromUTF8("Пароль:"));
    EXPECT_EQ(oneLine.height, 40);

    // Line breaks of the text itself stay, an empty line among them.
    WrappedLabel paragraphs(wxString::FromUTF8("Первая строка\n\nтретья строка"), 300);
    EXPECT_EQ(paragraphs.Lines(), (std::vector<wxString>{wxString::FromUTF8("Первая строка"), wxString(),
                                                         wxString::FromUTF8("третья строка")}));
}

}  // namespace
}  // namespace quizora
