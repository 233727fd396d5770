/*
 * Edits one question of the project's document in a scrolled form. Show copies the question into
 * the controls, and their event handlers write edits straight back to the document. loading_ is
 * raised while code fills the controls, so that the handlers write nothing then, and writing_
 * marks document calls made by the form itself. The variants stand in two parallel lists, one with
 * ticks and one for ordering; ShowMode decides which is visible, and WriteVariants stores the
 * visible one and copies its texts to the other. question_ is a valid index or -1, and with -1 the
 * form is disabled.
 */
#include "question_form.h"

#include <initializer_list>
#include <map>

#include <algorithm>
#include <cstdlib>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wrapsizer.h>

#include "cli.h"
#include "media_preview.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "platform/wx_text.h"
#include "studio_dialogs.h"
#include "studio_project.h"
#include "wx_studio_text.h"

namespace quizora::studio {

using document::Variant;

namespace {

// Marks a write of the form into the document for as long as it lasts.
class Writes {
public:
    // The earlier value is kept and put back, so a scope opened inside another one does not lower
    // the flag while the outer write is still running.
    explicit Writes(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Writes() { flag_ = was_; }
    Writes(const Writes&) = delete;
    Writes& operator=(const Writes&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The position of a name is the number of its AnswerMode: the selection is cast to the enum and
// back, so the order here must follow the enum.
const char* const ModeNames[] = {"Выбор вариантов", "Ввод ответа", "Расстановка по порядку"};

wxStaticText* Label(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, U(text)); }

}  // namespace

QuestionForm::QuestionForm(wxWindow* parent, StudioProject& project, StudioDialogs& dialogs,
                           std::function<bool()> saveFirst)
    : wxScrolledWindow(parent), project_(project), dialogs_(dialogs), saveFirst_(std::move(saveFirst)) {
    Build();
    // This is the form's own Show, which loads a question, and not the window's visibility call.
    // It needs the controls from Build, and -1 leaves the form empty and disabled.
    Show(-1);
}

// Defined here, where MediaPreview is a complete type, as the unique_ptr that owns it requires.
QuestionForm::~QuestionForm() = default;

// The growable rows are given by number: 1 is the question text, 2 the variants, 8 the
// explanation. A row added above one of them shifts these numbers. ShowMode also relies on the
// layout: the grid is the first item of the outer sizer, and a label comes directly before its
// field.
void QuestionForm::Build() {
    auto* grid = new wxFlexGridSizer(2, FromDIP(wxSize(8, 6)));
    grid->AddGrowableCol(1, 1);

    // Each field follows its label, so screen readers name it by the label.
    grid->Add(Label(this, "Режим ответа:"), 0, wxALIGN_CENTER_VERTICAL);
    mode_ = new wxChoice(this, wxID_ANY);
    for (const char* name : ModeNames) mode_->Append(U(name));
    mode_->SetName(U("Режим ответа"));
    grid->Add(mode_, 0);

    grid->Add(Label(this, "Текст вопроса:"), 0, wxALIGN_TOP);
    text_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(-1, FromDIP(80)), wxTE_MULTILINE);
    text_->SetName(U("Текст вопроса"));
    // The second argument is a share of the spare height. The text has 2, the variants 3 and the
    // explanation 1, so 60 spare pixels are split into 20, 30 and 10.
    grid->AddGrowableRow(1, 2);
    auto* textColumn = new wxBoxSizer(wxVERTICAL);
    textColumn->Add(text_, 1, wxEXPAND);
    hashNote_ = new wxStaticText(this, wxID_ANY, "");
    hashNote_->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    hashNote_->Hide();
    textColumn->Add(hashNote_, 0, wxTOP, FromDIP(2));
    grid->Add(textColumn, 1, wxEXPAND);

    // Variants: a check list (ticks are the right answers) or the right order.
    grid->Add(Label(this, "Варианты:"), 0, wxALIGN_TOP);
    auto* variants = new wxBoxSizer(wxVERTICAL);
    variantsHint_ = new wxStaticText(this, wxID_ANY, "");
    variants->Add(variantsHint_, 0, wxBOTTOM, FromDIP(4));
    choiceList_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(100)));
    choiceList_->SetName(U("Варианты ответа"));
    orderList_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(100)));
    orderList_->SetName(U("Варианты в правильном порядке"));
    variants->Add(choiceList_, 1, wxEXPAND);
    variants->Add(orderList_, 1, wxEXPAND);
    auto* variantRow = new wxBoxSizer(wxHORIZONTAL);
    variantRow->Add(Label(this, "Текст варианта:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    variantText_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    variantText_->SetName(U("Текст варианта"));
    variantRow->Add(variantText_, 1, wxALIGN_CENTER_VERTICAL);
    variants->Add(variantRow, 0, wxEXPAND | wxTOP, FromDIP(4));
    // The buttons go on to a second line where the form is narrow.
    auto* buttons = new wxWrapSizer(wxHORIZONTAL);
    addVariant_ = new wxButton(this, wxID_ANY, U("Добавить вариант"));
    auto* remove = new wxButton(this, wxID_ANY, U("Удалить вариант"));
    auto* up = new wxButton(this, wxID_ANY, U("Выше"));
    auto* down = new wxButton(this, wxID_ANY, U("Ниже"));
    for (auto* button : {addVariant_, remove, up, down}) buttons->Add(button, 0, wxRIGHT | wxBOTTOM, FromDIP(4));
    variants->Add(buttons, 0, wxEXPAND | wxTOP, FromDIP(4));
    // The sizer is remembered so that ShowMode can hide the whole row, with its hint, lists and
    // buttons, in one call.
    variantsBox_ = variants;
    grid->AddGrowableRow(2, 3);
    grid->Add(variants, 1, wxEXPAND);

    grid->Add(Label(this, "Правильный ответ:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* expected = new wxBoxSizer(wxVERTICAL);
    expected_ = new wxTextCtrl(this, wxID_ANY);
    expected_->SetName(U("Правильный ответ"));
    expected->Add(expected_, 0, wxEXPAND);
    // Hints go on short lines: at a larger desktop font they must still fit.
    expected->Add(Label(this, "Сравнивается без учёта\nзаглавных и строчных букв."), 0, wxTOP, FromDIP(2));
    expectedBox_ = expected;
    grid->Add(expected, 0, wxEXPAND);

    grid->Add(Label(this, "Баллы:"), 0, wxALIGN_CENTER_VERTICAL);
    points_ = new wxTextCtrl(this, wxID_ANY);
    points_->SetName(U("Баллы"));
    grid->Add(points_, 0);

    grid->Add(Label(this, "Тема:"), 0, wxALIGN_CENTER_VERTICAL);
    theme_ = new wxComboBox(this, wxID_ANY);
    theme_->SetName(U("Тема"));
    grid->Add(theme_, 0, wxEXPAND);

    grid->Add(Label(this, "Своё время:"), 0, wxALIGN_TOP | wxTOP, FromDIP(4));
    auto* timeColumn = new wxBoxSizer(wxVERTICAL);
    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    time_ = new wxTextCtrl(this, wxID_ANY);
    time_->SetName(U("Своё время в секундах"));
    timeRow->Add(time_, 0, wxALIGN_CENTER_VERTICAL);
    timeRow->Add(Label(this, "секунд"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(6));
    timeColumn->Add(timeRow, 0);
    timeColumn->Add(Label(this, "действует при ограничении\nвремени на каждый вопрос"), 0, wxTOP, FromDIP(2));
    grid->Add(timeColumn, 0, wxEXPAND);

    grid->Add(Label(this, "Медиафайл:"), 0, wxALIGN_TOP);
    auto* mediaColumn = new wxBoxSizer(wxVERTICAL);
    auto* mediaRow = new wxBoxSizer(wxHORIZONTAL);
    media_ = new wxTextCtrl(this, wxID_ANY);
    media_->SetName(U("Медиафайл"));
    auto* chooseMedia = new wxButton(this, wxID_ANY, U("Выбрать файл…"));
    mediaRow->Add(media_, 1, wxALIGN_CENTER_VERTICAL);
    mediaRow->Add(chooseMedia, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    // The preview shows and hides its parts by itself, so it needs this callback to have the
    // scrolled area measured and laid out again.
    preview_ = std::make_unique<MediaPreview>(this, [this] {
        FitInside();
        Layout();
    });
    mediaRow->Add(preview_->Button(), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    mediaColumn->Add(mediaRow, 0, wxEXPAND);
    mediaColumn->Add(preview_->Area(), 0);
    picture_ = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap);
    mediaColumn->Add(picture_, 0, wxTOP, FromDIP(4));
    grid->Add(mediaColumn, 0, wxEXPAND);

    grid->Add(Label(this, "Пояснение:"), 0, wxALIGN_TOP);
    explanation_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(-1, FromDIP(60)), wxTE_MULTILINE);
    explanation_->SetName(U("Пояснение к правильному ответу"));
    grid->AddGrowableRow(8, 1);
    grid->Add(explanation_, 1, wxEXPAND);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(outer);
    // A small screen scrolls the form rather than squeezing its fields;
    // what wraps (the buttons, the hints) wraps first.
    SetScrollRate(FromDIP(12), FromDIP(12));
    SetMinSize(wxSize(FromDIP(200), -1));

    mode_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        if (loading_ || question_ < 0) return;
        project_.Document().SetMode(question_, static_cast<AnswerMode>(mode_->GetSelection()));
        // The whole question is loaded again, so the form shows what the document holds after the
        // change of mode and the fields that belong to it.
        Show(question_);
    });
    text_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (loading_ || question_ < 0) return;
        // The document may keep the text in another form than the field shows, depending on
        // version 3. Show makes the opposite conversion with EditableQuestionText, so the two
        // calls must stay a pair.
        const std::string stored =
            document::StoredQuestionText(FromWx(text_->GetValue()), project_.Document().Version3());
        const Writes scope(writing_);
        project_.Document().SetQuestionValue(question_, keys::Vopros, stored, "question-text");
        ShowHashNote();
    });
    const auto bindField = [this](wxTextCtrl* field, const char* key) {
        field->Bind(wxEVT_TEXT, [this, field, key](wxCommandEvent&) { SetValue(key, field->GetValue()); });
    };
    bindField(expected_, "KeyBoard");
    bindField(points_, "Ball");
    bindField(time_, "Time");
    bindField(explanation_, "Obver");
    media_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        SetValue("Media", media_->GetValue());
        // The preview follows the typed name at once, because ShowMedium reads the field and not
        // the document.
        ShowMedium();
    });
    theme_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { SetValue("Theme", theme_->GetValue()); });
    // Typing and picking from the list are separate events. Where a pick raises both, the same
    // value is simply written twice.
    theme_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { SetValue("Theme", theme_->GetValue()); });

    choiceList_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent&) { WriteVariants(false); });
    choiceList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectVariant(choiceList_->GetSelection()); });
    orderList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectVariant(orderList_->GetSelection()); });
    variantText_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (loading_) return;
        const int index = SelectedVariant();
        // With no variant selected the text just stays in the field, where OnAddVariant can turn
        // it into a new variant.
        if (index < 0) return;
        const bool choice = choiceList_->IsShown();
        if (choice) {
            choiceList_->SetString(static_cast<unsigned>(index), variantText_->GetValue());
        } else {
            orderList_->SetString(static_cast<unsigned>(index), variantText_->GetValue());
        }
        WriteVariants(true);
    });
    variantText_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnAddVariant(); });
    addVariant_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddVariant(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemoveVariant(); });
    up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveVariant(-1); });
    down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveVariant(1); });
    chooseMedia->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseMedia(); });
    BindOrderDragging();
}

// A variant of the order list dragged onto another row takes its place.
void QuestionForm::BindOrderDragging() {
    orderList_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        // The mouse handlers skip their events so that the list still does its own selecting.
        event.Skip();
        // A press on empty space gives wxNOT_FOUND, which is negative, so the motion handler
        // starts no drag from it.
        dragFrom_ = orderList_->HitTest(event.GetPosition());
        dragStart_ = event.GetPosition();
        dragging_ = false;
    });
    orderList_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        event.Skip();
        if (dragFrom_ < 0 || !event.LeftIsDown() || dragging_) return;
        const wxPoint moved = event.GetPosition() - dragStart_;
        // The system metric can be -1 when it is unknown, hence the floor of 3 pixels. With a
        // metric of 4, a vertical move of 3 is still a click and one of 4 starts the drag.
        const int threshold = std::max(3, wxSystemSettings::GetMetric(wxSYS_DRAG_Y, orderList_));
        if (std::abs(moved.y) >= threshold) {
            dragging_ = true;
            orderList_->SetCursor(wxCursor(wxCURSOR_SIZENS));
        }
    });
    orderList_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        // The drag state is copied and cleared before anything else, so a plain click and a
        // finished drag both leave the list ready for the next press.
        const int from = dragFrom_;
        const bool dropped = dragging_;
        dragFrom_ = -1;
        dragging_ = false;
        orderList_->SetCursor(wxNullCursor);
        if (!dropped) return;
        const int count = static_cast<int>(orderList_->GetCount());
        int to = orderList_->HitTest(event.GetPosition());
        // Let go above the list or below its last row: the first or last place.
        if (to == wxNOT_FOUND) to = event.GetPosition().y < dragStart_.y ? 0 : count - 1;
        MoveVariant(from, to);
    });
}

// Loads a question into the controls, or empties and disables the form for an index outside the
// document. With 5 questions, 0 to 4 are accepted and 5 becomes -1. The document is only read
// here.
void QuestionForm::Show(int question) {
    loading_ = true;
    question_ = question >= 0 && question < project_.Document().QuestionCount() ? question : -1;
    Enable(question_ >= 0);
    document::QuestionFields fields;
    if (question_ >= 0) fields = project_.Document().Question(question_);
    // A mode above 2 has no entry in the list and is shown as the first one; the document keeps
    // its own value until a mode is chosen.
    mode_->SetSelection(static_cast<int>(fields.mode) <= 2 ? static_cast<int>(fields.mode) : 0);
    text_->ChangeValue(ToWx(document::EditableQuestionText(fields.text, project_.Document().Version3())));
    expected_->ChangeValue(ToWx(fields.expected));
    points_->ChangeValue(ToWx(fields.points));
    time_->ChangeValue(ToWx(fields.time));
    media_->ChangeValue(ToWx(fields.media));
    explanation_->ChangeValue(ToWx(fields.explanation));
    theme_->Clear();
    for (const auto& theme : project_.Document().Themes()) {
        if (!theme.name.empty()) theme_->Append(ToWx(theme.name));
    }
    // Set after the list is filled, because clearing a combo box also clears its text. A theme
    // that is missing from the list is still shown.
    theme_->ChangeValue(ToWx(fields.theme));
    choiceList_->Clear();
    orderList_->Clear();
    for (const auto& variant : fields.variants) {
        // Both lists are filled whatever the mode, in the same order, so one index means the same
        // variant in both.
        const int at = choiceList_->Append(ToWx(variant.text));
        choiceList_->Check(static_cast<unsigned>(at), variant.right);
        orderList_->Append(ToWx(variant.text));
    }
    variantText_->ChangeValue("");
    // These three read the controls rather than `fields`, so they must come after the filling.
    // ShowMode also sets which list is visible, and that decides where later variant edits are
    // read from.
    ShowMode();
    ShowMedium();
    ShowHashNote();
    loading_ = false;
}

void QuestionForm::ShowMode() {
    const auto mode = static_cast<AnswerMode>(mode_->GetSelection());
    auto* grid = static_cast<wxFlexGridSizer*>(GetSizer()->GetItem(static_cast<std::size_t>(0))->GetSizer());
    const bool typed = mode == AnswerMode::Typed;
    // Showing this sizer recursively makes both lists visible, so the choice between them further
    // down has to come after it.
    grid->Show(variantsBox_, !typed, true);
    grid->Show(expectedBox_, typed, true);
    // The labels stand just before their fields in the grid.
    const auto labelOf = [grid](wxSizer* field) {
        // Starts at 1 because the label is looked up at i - 1. For a sizer that is not in the grid
        // the result is null, which the callers check.
        for (std::size_t i = 1; i < grid->GetItemCount(); ++i) {
            if (grid->GetItem(i)->GetSizer() == field) return grid->GetItem(i - 1)->GetWindow();
        }
        return static_cast<wxWindow*>(nullptr);
    };
    if (auto* label = labelOf(variantsBox_)) label->Show(!typed);
    if (auto* label = labelOf(expectedBox_)) label->Show(typed);
    if (!typed) {
        const bool choice = mode == AnswerMode::Choice;
        choiceList_->Show(choice);
        orderList_->Show(!choice);
        variantsHint_->SetLabel(choice ? U("Отметьте правильные варианты.")
                                       : U("Порядок правильный; ученику они покажутся\n"
                                           "вперемешку. Варианты переставляют мышью,\n"
                                           "кнопками «Выше»/«Ниже» или Alt+Вверх/Вниз."));
    }
    FitInside();
    Layout();
}

void QuestionForm::ShowMedium() {
    // The old picture goes first, so a missing or unreadable file leaves no picture of another
    // question behind.
    picture_->SetBitmap(wxNullBitmap);
    picture_->Hide();
    const std::string name = FromWx(media_->GetValue());
    // Media names are relative to the project's folder, so before the test has a file there is
    // nothing to look up and the kind is None.
    const MediaKind kind = name.empty() || project_.File().empty() ? MediaKind::None : MediaKindOf(name);
    const auto file = kind == MediaKind::None ? std::filesystem::path() : project_.Folder() / pack::ArgPath(cp1251::ToUtf8(name));
    // Passed on for pictures and None as well: that is how the play button gets hidden and a
    // running sound is stopped.
    preview_->SetMedium(file, kind);
    if (kind != MediaKind::Picture) {
        FitInside();
        Layout();
        return;
    }
    wxImage image;
    // A name still being typed may match no file, and without this the failed load would be logged
    // as an error.
    wxLogNull quiet;
    if (image.LoadFile(wxString::FromUTF8(pack::ShowPath(file))) && image.IsOk()) {
        const int side = FromDIP(120);
        // The picture is fitted into a square of `side` and is not enlarged. With a side of 120,
        // 480x240 gives min(0.25, 0.5) = 0.25 and becomes 120x60, while 80x60 stays as it is. For
        // 2400x10 the height comes to 0.5, cut to 0, and the lower bound of 1 keeps the size
        // valid.
        const double scale = std::min(1.0, std::min(static_cast<double>(side) / image.GetWidth(),
                                                    static_cast<double>(side) / image.GetHeight()));
        image.Rescale(std::max(1, static_cast<int>(image.GetWidth() * scale)),
                      std::max(1, static_cast<int>(image.GetHeight() * scale)), wxIMAGE_QUALITY_HIGH);
        picture_->SetBitmap(wxBitmap(image));
        picture_->Show();
    }
    FitInside();
    Layout();
}

// The common way back for the plain text fields. The last argument differs by key, such as
// "question-Ball" for the points.
void QuestionForm::SetValue(const char* key, const wxString& value) {
    if (loading_ || question_ < 0) return;
    const Writes scope(writing_);
    project_.Document().SetQuestionValue(question_, key, FromWx(value), std::string("question-") + key);
}

// With version 3 a "#" typed into the text is a line break for the student,
// which the field itself does not show until the question is shown again.
void QuestionForm::ShowHashNote() {
    const std::string text = FromWx(text_->GetValue());
    const bool breaks = project_.Document().Version3() && text.find('#') != std::string::npos;
    if (breaks) {
        std::string seen = text;
        for (char& c : seen) c = c == '#' ? '\n' : c;
        if (seen.size() > 300) seen = seen.substr(0, 300) + "…";
        hashNote_->SetLabel(U("Знак «#» ученик увидит как перенос строки. Вопрос будет выглядеть так:\n") + ToWx(seen));
        // Wrapping works on the label as it stands, so it has to be repeated after each new label.
        hashNote_->Wrap(FromDIP(420));
    }
    // With no note before or after the edit the layout is left alone, which spares a full layout
    // on ordinary typing. A visible note is laid out again each time, since its height may have
    // changed.
    if (!breaks && !hashNote_->IsShown()) return;
    hashNote_->Show(breaks);
    FitInside();
    Layout();
}

// Gives the row selected in the visible list, or -1 for none. For a typed answer both lists are
// hidden and the order list is asked.
int QuestionForm::SelectedVariant() const {
    return choiceList_->IsShown() ? choiceList_->GetSelection() : orderList_->GetSelection();
}

// Selects the same row in both lists and puts its text in the field. An index out of range empties
// the field but leaves the selections as they are. It ends with loading_ false, so it must not be
// called in the middle of a load.
void QuestionForm::SelectVariant(int index) {
    loading_ = true;
    if (index >= 0 && index < static_cast<int>(choiceList_->GetCount())) {
        choiceList_->SetSelection(index);
        orderList_->SetSelection(index);
        variantText_->ChangeValue(choiceList_->GetString(static_cast<unsigned>(index)));
    } else {
        variantText_->ChangeValue("");
    }
    loading_ = false;
}

// Stores the whole list of variants, not just the changed one. `typing` marks a change made in the
// text field, as opposed to ticking, adding, removing or moving.
void QuestionForm::WriteVariants(bool typing) {
    if (loading_ || question_ < 0) return;
    const bool choice = choiceList_->IsShown();
    std::vector<Variant> variants;
    const unsigned count = choice ? choiceList_->GetCount() : orderList_->GetCount();
    for (unsigned i = 0; i < count; ++i) {
        if (choice) {
            variants.push_back({FromWx(choiceList_->GetString(i)), choiceList_->IsChecked(i)});
        } else {
            // In the order mode the sequence itself is the answer, so no variant is marked as
            // right.
            variants.push_back({FromWx(orderList_->GetString(i)), false});
        }
    }
    {
        const Writes scope(writing_);
        project_.Document().SetVariants(question_, variants, typing ? "question-variant-text" : "");
    }
    // Both lists hold the same texts, whichever is shown.
    if (!choice) {
        loading_ = true;
        // Set rebuilds the check list, so its ticks and selection are lost. Callers that want a
        // row selected must therefore call SelectVariant after WriteVariants.
        choiceList_->Set(orderList_->GetStrings());
        loading_ = false;
    } else {
        for (unsigned i = 0; i < count; ++i) orderList_->SetString(i, choiceList_->GetString(i));
    }
}

void QuestionForm::OnAddVariant() {
    if (question_ < 0) return;
    // Text typed with no variant selected becomes a new variant, and the
    // field is ready for the next one. Otherwise an empty variant is added
    // and selected, and the field types into it.
    const bool fromField = SelectedVariant() < 0 && !variantText_->GetValue().empty();
    const wxString text = fromField ? variantText_->GetValue() : wxString();
    // Appended to both lists, since WriteVariants reads only the visible one and the indexes must
    // keep matching. Example: with nothing selected, "A" and Enter adds "A" and empties the field,
    // so "B" and Enter adds a second variant.
    const int at = choiceList_->Append(text);
    orderList_->Append(text);
    WriteVariants(false);
    SelectVariant(fromField ? -1 : at);
    if (fromField) {
        // SelectVariant(-1) only empties the field. Without clearing the selections too, the next
        // typed text could overwrite a selected variant instead of starting a new one.
        choiceList_->SetSelection(wxNOT_FOUND);
        orderList_->SetSelection(wxNOT_FOUND);
    }
    variantText_->SetFocus();
}

void QuestionForm::OnRemoveVariant() {
    const int index = SelectedVariant();
    if (index < 0) return;
    choiceList_->Delete(static_cast<unsigned>(index));
    orderList_->Delete(static_cast<unsigned>(index));
    WriteVariants(false);
    // The selection stays at the same place or moves to the new last row. Removing row 2 of three
    // gives min(2, 1) = 1; removing the sole variant gives -1, which empties the field.
    SelectVariant(std::min(index, static_cast<int>(choiceList_->GetCount()) - 1));
}

void QuestionForm::OnMoveVariant(int by) {
    const int index = SelectedVariant();
    // The target is not checked here: MoveVariant ignores -1 and a place past the end, so moving
    // the first variant up does nothing.
    if (index >= 0) MoveVariant(index, index + by);
}

// Returns true when the focus is in one of the variant controls, even if nothing is selected or
// the variant is already at the end.
bool QuestionForm::MoveVariantWithKeys(int by) {
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus != choiceList_ && focus != orderList_ && focus != variantText_) return false;
    OnMoveVariant(by);
    return true;
}

// Moves a variant so that it ends up at index `to`; the others close up and keep their order.
// Places outside the list and a move onto itself are ignored, so such a call writes nothing.
void QuestionForm::MoveVariant(int from, int to) {
    const int count = static_cast<int>(choiceList_->GetCount());
    if (question_ < 0 || from < 0 || from >= count || to < 0 || to >= count || from == to) return;
    // The check list is the source in both modes, because it has the ticks as well as the texts.
    // This relies on WriteVariants keeping its texts equal to those of the order list.
    std::vector<std::pair<wxString, bool>> variants;
    for (unsigned i = 0; i < static_cast<unsigned>(count); ++i)
        variants.emplace_back(choiceList_->GetString(i), choiceList_->IsChecked(i));
    const auto moved = variants[static_cast<std::size_t>(from)];
    // `to` counts in the list after the removal. For A B C D, moving 0 to 2 leaves B C D and then
    // gives B C A D; moving 3 to 1 gives A D B C.
    variants.erase(variants.begin() + from);
    variants.insert(variants.begin() + to, moved);
    for (unsigned i = 0; i < static_cast<unsigned>(count); ++i) {
        choiceList_->SetString(i, variants[i].first);
        choiceList_->Check(i, variants[i].second);
        orderList_->SetString(i, variants[i].first);
    }
    WriteVariants(false);
    // Follows the moved variant, so repeated moves up or down carry on with the same one.
    SelectVariant(to);
}

void QuestionForm::OnChooseMedia() {
    if (question_ < 0) return;
    // A medium is copied beside the definition: a new test is saved first.
    if (project_.File().empty() && !saveFirst_()) return;
    const auto file = dialogs_.ChooseFileToOpen(
        "Медиафайл вопроса",
        "Картинки, звуки, видео (*.jpg;*.jpeg;*.gif;*.bmp;*.png;*.wav;*.mp3;*.wma;*.mpg)|"
        "*.jpg;*.jpeg;*.gif;*.bmp;*.png;*.wav;*.mp3;*.wma;*.mpg;*.JPG;*.JPEG;*.GIF;*.BMP;*.PNG;*.WAV;*.MP3;*.WMA;*.MPG");
    if (!file) return;
    try {
        // If AddMedia throws, the field is not reached, so the question keeps its earlier medium
        // and the error is shown.
        media_->SetValue(ToWx(project_.AddMedia(*file)));  // its event writes the key
    } catch (const std::exception& error) {
        dialogs_.ShowError(error.what());
    }
}

void QuestionForm::FocusKey(const std::string& key) {
    wxWindow* field = FieldOfKey(key);
    // A field hidden in the current mode is passed over, such as the expected answer while
    // variants are being chosen.
    if (field->IsShown()) field->SetFocus();
}

// Shows the findings as tooltips on the fields they concern. Several findings for one field are
// joined, one to a line, with the key in front: "Ball" and "text" give "Ball: text". A finding
// without a key has no prefix and goes to the question text.
void QuestionForm::ShowFindings(const std::vector<std::pair<std::string, std::string>>& findings) {
    std::map<wxWindow*, wxString> tips;
    for (const auto& [key, message] : findings) {
        // Keys arrive in UTF-8 here, while FieldOfKey compares them in cp1251.
        wxString& tip = tips[FieldOfKey(cp1251::FromUtf8(key))];
        tip += (tip.empty() ? "" : "\n") + wxString::FromUTF8((key.empty() ? "" : key + ": ") + message);
    }
    // All these fields are visited, not just those with findings, so a tip from an earlier call
    // disappears once its finding is gone.
    for (wxWindow* field : std::initializer_list<wxWindow*>{text_, mode_, expected_, points_, theme_, time_, media_, explanation_, choiceList_, orderList_}) {
        const auto found = tips.find(field);
        const wxString tip = found == tips.end() ? wxString() : found->second;
        if (field->GetToolTipText() != tip) field->SetToolTip(tip);
    }
}

wxWindow* QuestionForm::FieldOfKey(const std::string& key) const {
    const auto is = [&](std::string_view name) { return cp1251::EqualsNoCase(key, name); };
    // The question text is the fallback for an empty or unknown key, so the result is not null and
    // callers need no check. A key that starts with a digit is taken as belonging to the variants
    // and leads to whichever list is visible.
    wxWindow* field = text_;
    if (is(keys::TypeOtvet)) field = mode_;
    else if (is(keys::KeyBoard)) field = expected_;
    else if (is(keys::Ball)) field = points_;
    else if (is(keys::Theme)) field = theme_;
    else if (is(keys::Time)) field = time_;
    else if (is(keys::Media)) field = media_;
    else if (is(keys::Obver)) field = explanation_;
    else if (is(keys::NumberOtvet) || is(keys::TrueOtvet) || is(keys::Str) || (!key.empty() && std::isdigit(static_cast<unsigned char>(key[0]))))
        field = choiceList_->IsShown() ? static_cast<wxWindow*>(choiceList_) : orderList_;
    return field;
}

}  // namespace quizora::studio
