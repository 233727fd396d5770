/*
 * Builds the settings tab from the field table and keeps its controls in step with the document.
 * The constructor makes a control for each entry of SettingFields() and files it in controls_
 * under its key. An edit goes from the control's event handler to Write, which sets or removes the
 * key; Reload carries the document's values the other way. Two flags keep these directions apart:
 * loading_ makes Write ignore events while Reload fills the controls, and writing_ lets the window
 * skip a reload for a change that came from this page.
 */
#include "settings_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <cstdio>

#include "editor_terms.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/numbers.h"
#include "platform/wx_password_field.h"
#include "platform/wx_text.h"
#include "settings_table.h"
#include "studio_project.h"
#include "wx_studio_text.h"

namespace quizora::studio {

namespace {

// A colour as the player reads it: a number $BBGGRR (blue, green, red).
std::string ColourValue(const wxColour& colour) {
    // The dollar sign, six hex digits and the closing zero take 8 of the 16 bytes. Red 255, green
    // 128, blue 0 gives "$0080FF": blue comes first.
    char text[16];
    std::snprintf(text, sizeof text, "$%02X%02X%02X", colour.Blue(), colour.Green(), colour.Red());
    return text;
}

// The reverse of ColourValue: the lowest byte is red, so 0x0080FF gives red 255, green 128, blue
// 0. Bits above the third byte are masked away.
wxColour ColourOf(const std::string& value) {
    const auto number = static_cast<unsigned>(ParseIniInteger(value, 0));
    return wxColour(static_cast<unsigned char>(number & 0xFF), static_cast<unsigned char>((number >> 8) & 0xFF),
                    static_cast<unsigned char>((number >> 16) & 0xFF));
}

// A password field with a button that shows or hides what it holds. The
// shown and the masked field are two controls: GTK cannot switch a field's
// masking once it exists.
class PasswordField : public wxPanel {
public:
    // Both fields sit in the same row with the same stretch; the sizer passes over the hidden one,
    // so the visible one gets the whole width. They share one name, so either answers to it.
    PasswordField(wxWindow* parent, const wxString& name) : wxPanel(parent) {
        masked_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
        ShowPasswordAsAsterisks(masked_);
        plain_ = new wxTextCtrl(this, wxID_ANY);
        masked_->SetName(name);
        plain_->SetName(name);
        plain_->Hide();
        toggle_ = new wxButton(this, wxID_ANY, U("Показать"));
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(masked_, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(plain_, 1, wxALIGN_CENTER_VERTICAL);
        row->Add(toggle_, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
        SetSizer(row);
        toggle_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            // The text is copied before the swap, from the field about to hide into the one about
            // to show, because typing reaches only the visible field and the other may be stale.
            // ChangeValue sends no text event, so showing a password does not count as an edit.
            const bool show = !plain_->IsShown();
            (show ? plain_ : masked_)->ChangeValue((show ? masked_ : plain_)->GetValue());
            plain_->Show(show);
            masked_->Show(!show);
            toggle_->SetLabel(show ? U("Скрыть") : U("Показать"));
            // The row is laid out again because another field now takes the space and the button's
            // label has another width.
            Layout();
        });
    }
    // The answer changes with each press of the button, so callers should ask again rather than
    // keep the pointer.
    wxTextCtrl* Field() const { return plain_->IsShown() ? plain_ : masked_; }
    void ChangeValue(const wxString& value) {
        masked_->ChangeValue(value);
        plain_->ChangeValue(value);
    }
    // The handler is bound to both fields and copied into each binding, since it must outlive this
    // call. Each binding reads its own field, the one the event came from.
    void OnText(std::function<void(const wxString&)> handler) {
        for (auto* field : {masked_, plain_})
            field->Bind(wxEVT_TEXT, [field, handler](wxCommandEvent&) { handler(field->GetValue()); });
    }

private:
    wxTextCtrl* masked_;
    wxTextCtrl* plain_;
    wxButton* toggle_;
};

}  // namespace

SettingsPage::SettingsPage(wxWindow* parent, StudioProject& project)
    : wxScrolledWindow(parent), project_(project) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = nullptr;
    wxFlexGridSizer* grid = nullptr;
    std::string groupName;
    const int wrap = FromDIP(420);
    for (const auto& field : SettingFields()) {
        // A new box starts whenever the group differs from the previous field's, so the keys of
        // one group must stand next to each other in the table or the group would appear twice.
        // The first field needs a group title that is not empty, since groupName starts empty and
        // group and grid are made only here.
        if (field.group != groupName) {
            groupName = field.group;
            group = new wxStaticBoxSizer(wxVERTICAL, this, U(groupName));
            grid = new wxFlexGridSizer(2, FromDIP(wxSize(10, 2)));
            grid->AddGrowableCol(1, 1);
            group->Add(grid, 0, wxEXPAND | wxALL, FromDIP(6));
            page->Add(group, 0, wxEXPAND | wxALL, FromDIP(6));
        }
        auto* box = group->GetStaticBox();
        // A check box says what it does itself.
        const std::string caption = field.kind == SettingKind::Check ? std::string() : field.label + ":";
        // The caption is added even when it is empty: the grid fills its two columns in order, and
        // a missing cell would shift every control after it.
        grid->Add(new wxStaticText(box, wxID_ANY, U(caption)), 0, wxALIGN_CENTER_VERTICAL | wxTOP, FromDIP(6));
        const std::string key = field.key;
        wxWindow* control = nullptr;
        switch (field.kind) {
            case SettingKind::Choice: {
                auto* choice = new wxChoice(box, wxID_ANY);
                for (const auto& option : field.choices) choice->Append(U(option.label));
                // The handler looks the field up again by its key, then turns the selected
                // position into the exact value to write. With three choices, positions 0 to 2
                // write; position 3, the entry Reload may have appended, writes nothing.
                choice->Bind(wxEVT_CHOICE, [this, choice, key](wxCommandEvent&) {
                    const auto& options = SettingFields();
                    for (const auto& f : options) {
                        if (f.key != key) continue;
                        const int index = choice->GetSelection();
                        // The last entry may be the unrecognised value found in the file.
                        if (index >= 0 && index < static_cast<int>(f.choices.size())) Write(key, f.choices[static_cast<std::size_t>(index)].value, false);
                    }
                });
                control = choice;
                break;
            }
            case SettingKind::Password: {
                auto* password = new PasswordField(box, U(field.label));
                password->OnText([this, key](const wxString& value) { Write(key, FromWx(value), true); });
                control = password;
                break;
            }
            case SettingKind::Check: {
                auto* check = new wxCheckBox(box, wxID_ANY, U(field.label));
                // The last choice is the ticked value, as settings_table.cpp arranges it.
                // Unticking writes an empty value, which makes Write remove the key.
                const std::string on = field.choices.back().value;
                check->Bind(wxEVT_CHECKBOX, [this, check, key, on](wxCommandEvent&) {
                    Write(key, check->GetValue() ? on : std::string(), false);
                });
                control = check;
                break;
            }
            case SettingKind::Colour: {
                auto* picker = new wxColourPickerCtrl(box, wxID_ANY, *wxBLACK);
                picker->SetName(U(field.label));
                picker->Bind(wxEVT_COLOURPICKER_CHANGED, [this, picker, key](wxColourPickerEvent&) {
                    Write(key, ColourValue(picker->GetColour()), false);
                });
                control = picker;
                break;
            }
            // Text and Number fields share a plain text control; what is typed goes to the
            // document unchecked.
            default: {
                auto* text = new wxTextCtrl(box, wxID_ANY);
                text->SetName(U(field.label));
                text->Bind(wxEVT_TEXT, [this, text, key](wxCommandEvent&) { Write(key, FromWx(text->GetValue()), true); });
                control = text;
                break;
            }
        }
        if (field.key == keys::Time) {
            // A duration shows its unit, which the kind of limit decides.
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
            timeUnit_ = new wxStaticText(box, wxID_ANY, U("минут на весь тест"));
            row->Add(timeUnit_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(6));
            grid->Add(row, 0, wxTOP, FromDIP(6));
        } else {
            // Lists, colour pickers and check boxes keep their own width; text and password fields
            // stretch with the column.
            const bool natural = field.kind == SettingKind::Choice || field.kind == SettingKind::Colour ||
                                 field.kind == SettingKind::Check;
            grid->Add(control, 0, (natural ? 0 : wxEXPAND) | wxTOP, FromDIP(6));
        }
        controls_[key] = control;
        // Each field fills four cells: caption, control, this spacer under the caption, then the
        // help text or another spacer. All four are needed to keep the columns aligned.
        grid->AddSpacer(0);
        if (!field.help.empty()) {
            auto* help = new wxStaticText(box, wxID_ANY, U(InEditorTerms(field.help, TermsOf::Settings)));
            help->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
            help->Wrap(wrap);
            grid->Add(help, 0, wxBOTTOM, FromDIP(2));
        } else {
            grid->AddSpacer(0);
        }
    }
    SetSizer(page);
    SetScrollRate(0, FromDIP(12));
    // Comes last because it looks up a control for each key and sets the time unit's label.
    Reload();
}

// Works in two passes: the messages are first gathered by control, several for one key joined by
// line breaks, then each control gets its text. A control without findings gets an empty tip,
// which clears the one from an earlier check.
void SettingsPage::ShowFindings(const std::vector<std::pair<std::string, std::string>>& findings) {
    std::map<wxWindow*, wxString> tips;
    for (const auto& [key, message] : findings) {
        for (const auto& [name, control] : controls_) {
            if (!cp1251::EqualsNoCase(name, key)) continue;
            wxString& tip = tips[Control(name)];
            tip += (tip.empty() ? "" : "\n") + wxString::FromUTF8(message);
        }
    }
    for (const auto& [name, control] : controls_) {
        wxWindow* field = Control(name);
        const auto found = tips.find(field);
        const wxString tip = found == tips.end() ? wxString() : found->second;
        if (field->GetToolTipText() != tip) field->SetToolTip(tip);
    }
}

// Returns null for a key the page does not have. For a password it returns the inner field now
// visible, as the panel around it is not what takes the text or the tooltip.
wxWindow* SettingsPage::Control(const std::string& key) const {
    const auto found = controls_.find(key);
    if (found == controls_.end()) return nullptr;
    if (auto* password = dynamic_cast<PasswordField*>(found->second)) return password->Field();
    return found->second;
}

// Finds out the kind of each control by casting and shows the document's value in it; a missing
// key counts as empty. Text fields are set only when their text differs, so an unchanged field
// keeps its cursor and selection.
void SettingsPage::Reload() {
    loading_ = true;
    const auto& document = project_.Document();
    for (const auto& field : SettingFields()) {
        const std::string value = document.Setting(field.key).value_or("");
        wxWindow* control = controls_[field.key];
        if (auto* choice = dynamic_cast<wxChoice*>(control)) {
            // A value the player would not recognise is shown as it stands.
            if (choice->GetCount() > field.choices.size()) choice->Delete(choice->GetCount() - 1);
            // Any entry appended last time is gone by now, so positions match field.choices again.
            // With three choices an unknown value becomes entry 3; the next Reload finds four
            // entries and drops the last one first.
            int index = ChoiceIndex(field, value);
            if (index < 0) {
                index = choice->Append(U("«") + ToWx(value) + U("» - плеер не распознаёт"));
            }
            choice->SetSelection(index);
        } else if (auto* password = dynamic_cast<PasswordField*>(control)) {
            if (FromWx(password->Field()->GetValue()) != value) password->ChangeValue(ToWx(value));
        } else if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
            // Any value but the exact one is off for the player.
            check->SetValue(ChoiceIndex(field, value) == static_cast<int>(field.choices.size()) - 1);
        } else if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(control)) {
            picker->SetColour(ColourOf(value));
        } else if (auto* text = dynamic_cast<wxTextCtrl*>(control)) {
            if (FromWx(text->GetValue()) != value) text->ChangeValue(ToWx(value));
        }
    }
    ShowTimeUnit();
    loading_ = false;
}

// Only the exact "per question" value gives seconds; a missing or any other value gives minutes.
// The layout is redone only when the label changes.
void SettingsPage::ShowTimeUnit() {
    if (timeUnit_ == nullptr) return;
    const bool perQuestion = project_.Document().Setting(keys::GeneralTime) == std::string(values::Net);
    const wxString unit = perQuestion ? U("секунд на вопрос без своего времени") : U("минут на весь тест");
    if (timeUnit_->GetLabel() != unit) {
        timeUnit_->SetLabel(unit);
        Layout();
    }
}

// The path each edit on the page takes. While typing, the document also gets a tag made from the
// key, such as "setting-" plus the key's name; a choice, tick or colour passes an empty tag.
void SettingsPage::Write(const std::string& key, const std::string& value, bool typing) {
    if (loading_) return;
    auto& document = project_.Document();
    writing_ = true;
    // An empty value leaves the key out, which the player reads the same way.
    if (value.empty()) {
        document.RemoveSetting(key);
    } else {
        document.SetSetting(key, value, typing ? "setting-" + key : std::string());
    }
    writing_ = false;
    // Reload is skipped for the page's own writes, so the unit beside the time has to be brought
    // up to date here.
    ShowTimeUnit();
}

}  // namespace quizora::studio
