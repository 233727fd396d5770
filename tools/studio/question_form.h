#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/scrolwin.h>

class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxListBox;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;
class wxButton;
class wxSizer;

namespace quizora::studio {

class StudioProject;
class StudioDialogs;
class MediaPreview;

// The form of one question: mode, text, variants or expected answer,
// points, theme, own time, media and explanation. Every change goes
// straight into the document, whose change notice tells the window.
class QuestionForm : public wxScrolledWindow {
public:
    // `saveFirst` saves a test never saved, so that a medium has a folder to
    // be copied into; false when the teacher cancels.
    QuestionForm(wxWindow* parent, StudioProject& project, StudioDialogs& dialogs, std::function<bool()> saveFirst);
    ~QuestionForm() override;

    // Shows question `question` (or nothing for -1) from the document.
    void Show(int question);
    int Question() const { return question_; }
    // True while a field of the form writes into the document: the form
    // already shows that change.
    bool Writing() const { return writing_; }
    // Puts the keyboard focus into the field that holds `key`.
    void FocusKey(const std::string& key);
    // Each field tells the findings of its key in its tooltip, as
    // "key: explanation" lines; `findings` are those of the shown question.
    void ShowFindings(const std::vector<std::pair<std::string, std::string>>& findings);
    // Moves the selected variant by `by` places when the keyboard is in the
    // variants; false when it is elsewhere (the keys then move questions).
    bool MoveVariantWithKeys(int by);

    // The controls, for window tests.
    wxChoice* ModeChoice() const { return mode_; }
    wxTextCtrl* TextField() const { return text_; }
    wxCheckListBox* ChoiceVariants() const { return choiceList_; }
    wxListBox* OrderVariants() const { return orderList_; }
    wxTextCtrl* VariantField() const { return variantText_; }
    wxButton* AddVariantButton() const { return addVariant_; }
    wxTextCtrl* ExpectedField() const { return expected_; }
    wxTextCtrl* PointsField() const { return points_; }
    wxComboBox* ThemeField() const { return theme_; }
    wxTextCtrl* TimeField() const { return time_; }
    wxTextCtrl* MediaField() const { return media_; }
    wxTextCtrl* ExplanationField() const { return explanation_; }
    // The note under the text when a "#" will break the student's line.
    wxStaticText* HashNote() const { return hashNote_; }
    MediaPreview& Preview() const { return *preview_; }

private:
    // The field that holds `key` (Windows-1251): the text for a key it has none for.
    wxWindow* FieldOfKey(const std::string& key) const;

    void Build();
    void ShowMode();
    void ShowMedium();
    void FillVariants();
    void WriteVariants(bool typing);
    void SetValue(const char* key, const wxString& value);
    void ShowHashNote();
    int SelectedVariant() const;
    void SelectVariant(int index);
    void OnAddVariant();
    void OnRemoveVariant();
    void OnMoveVariant(int by);
    void MoveVariant(int from, int to);
    void BindOrderDragging();
    void OnChooseMedia();

    StudioProject& project_;
    StudioDialogs& dialogs_;
    std::function<bool()> saveFirst_;
    int question_ = -1;
    bool loading_ = false;
    bool writing_ = false;
    int dragFrom_ = -1;  // the variant pressed in the order list
    wxPoint dragStart_;
    bool dragging_ = false;

    wxChoice* mode_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxStaticText* hashNote_ = nullptr;
    wxSizer* variantsBox_ = nullptr;
    wxSizer* expectedBox_ = nullptr;
    wxStaticText* variantsHint_ = nullptr;
    wxCheckListBox* choiceList_ = nullptr;
    wxListBox* orderList_ = nullptr;
    wxTextCtrl* variantText_ = nullptr;
    wxButton* addVariant_ = nullptr;
    wxTextCtrl* expected_ = nullptr;
    wxTextCtrl* points_ = nullptr;
    wxComboBox* theme_ = nullptr;
    wxTextCtrl* time_ = nullptr;
    wxTextCtrl* media_ = nullptr;
    wxStaticBitmap* picture_ = nullptr;
    std::unique_ptr<MediaPreview> preview_;
    wxTextCtrl* explanation_ = nullptr;
};

}  // namespace quizora::studio
