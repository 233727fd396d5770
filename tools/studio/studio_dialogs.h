#pragma once

#include <filesystem>
#include <optional>
#include <string>

class wxWindow;

namespace quizora::studio {

// Everything the editor asks its user in a dialog, so that window tests can
// answer in place of a person.
class StudioDialogs {
public:
    enum class Unsaved { Save, Discard, Cancel };

    virtual ~StudioDialogs() = default;
    // `wildcard` in the toolkit's form ("Тесты (*.ini)|*.ini").
    virtual std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& title,
                                                                  const std::string& wildcard) = 0;
    virtual std::optional<std::filesystem::path> ChooseFileToSave(const std::string& title, const std::string& wildcard,
                                                                  const std::string& defaultName) = 0;
    virtual std::optional<std::filesystem::path> ChooseFolder(const std::string& title) = 0;
    virtual Unsaved AskAboutUnsaved(const std::string& testName) = 0;
    // A yes-or-no question before something that is hard to take back.
    virtual bool Confirm(const std::string& question, const std::string& yes) = 0;
    virtual void ShowError(const std::string& text) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
};

// The real dialogs, over `parent`. Texts are UTF-8.
class WxStudioDialogs : public StudioDialogs {
public:
    explicit WxStudioDialogs(wxWindow* parent) : parent_(parent) {}
    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& title, const std::string& wildcard) override;
    std::optional<std::filesystem::path> ChooseFileToSave(const std::string& title, const std::string& wildcard,
                                                          const std::string& defaultName) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override;
    Unsaved AskAboutUnsaved(const std::string& testName) override;
    bool Confirm(const std::string& question, const std::string& yes) override;
    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;

private:
    wxWindow* parent_;
};

}  // namespace quizora::studio
