#include "media/mci_media_player.h"

#include <wx/msw/wrapwin.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <iterator>

#include "package/quizora_error.h"

namespace quizora {
namespace {

// A child of the video panel: the device draws the video into it and posts
// its end-of-play reports to it.
class MciSurface : public wxWindow {
public:
    MciSurface(wxWindow* parent, std::function<void(unsigned deviceId)> onPlayedToEnd)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(0, 0)), onPlayedToEnd_(std::move(onPlayedToEnd)) {
        SetBackgroundColour(*wxBLACK);
    }

    WXLRESULT MSWWindowProc(WXUINT message, WXWPARAM wParam, WXLPARAM lParam) override {
        if (message != MM_MCINOTIFY) return wxWindow::MSWWindowProc(message, wParam, lParam);
        // A play that was paused or replaced reports "aborted" or "superseded".
        if (wParam == MCI_NOTIFY_SUCCESSFUL) onPlayedToEnd_(static_cast<unsigned>(lParam));
        return 0;
    }

private:
    std::function<void(unsigned)> onPlayedToEnd_;
};

// A whole non-negative number the device answered, or -1.
int ParseCount(const std::wstring& text) {
    if (text.empty()) return -1;
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != L'\0' || value < 0) return -1;
    return static_cast<int>(std::min<long long>(value, INT32_MAX));
}

std::wstring NextAlias() {
    static unsigned counter = 0;
    return L"quizora_media_" + std::to_wstring(++counter);
}

}  // namespace

MciMediaPlayer::MciMediaPlayer(wxWindow* videoPanel) : PanelMediaPlayer(videoPanel), alias_(NextAlias()) {}

MciMediaPlayer::~MciMediaPlayer() {
    if (open_) Send(L"close " + alias_);
    if (surface_ != nullptr) surface_->Destroy();
}

void MciMediaPlayer::CreateSurface() {
    if (surface_ != nullptr) return;
    surface_ = new MciSurface(videoPanel_, [this](unsigned deviceId) { PlayedToEnd(deviceId); });
    surface_->Hide();
}

bool MciMediaPlayer::Send(const std::wstring& command, std::wstring* answer) const {
    wchar_t buffer[128] = L"";
    const HWND callback = surface_ != nullptr ? static_cast<HWND>(surface_->GetHWND()) : nullptr;
    const MCIERROR error = mciSendStringW(command.c_str(), buffer, static_cast<UINT>(std::size(buffer)), callback);
    if (answer != nullptr) *answer = buffer;
    return error == 0;
}

void MciMediaPlayer::Open() {
    Close();
    RequireFile();
    CreateSurface();
    const auto handle = reinterpret_cast<std::uintptr_t>(surface_->GetHWND());
    // The device opens the file by itself, before it returns; a file name
    // cannot hold a quotation mark on Windows, so quoting it is enough.
    std::wstring answer;
    if (!Send(L"open \"" + fileName_.wstring() + L"\" type mpegvideo alias " + alias_ + L" parent " +
                  std::to_wstring(handle) + L" style child",
              &answer))
        throw QuizoraError("файл мультимедиа не открывается");
    deviceId_ = static_cast<unsigned>(std::max(ParseCount(answer), 0));
    int length = -1;
    if (Send(L"set " + alias_ + L" time format milliseconds") && Send(L"status " + alias_ + L" length", &answer))
        length = ParseCount(answer);
    if (length <= 0) {
        Send(L"close " + alias_);
        throw QuizoraError("файл мультимедиа не воспроизводится");
    }
    Opened(length);
}

void MciMediaPlayer::Close() {
    if (open_) Send(L"close " + alias_);
    if (surface_ != nullptr) ShowSurface(false);
    deviceId_ = 0;
    Forget();
}

void MciMediaPlayer::Play() {
    if (!open_) return;
    RewindAfterEnd();
    if (inVideoPanel_) {
        FitToVideoPanel();
        ShowSurface(true);
    }
    playing_ = Send(L"play " + alias_ + L" from " + std::to_wstring(heldPosition_) + L" notify");
    if (playing_ && inVideoPanel_) Send(L"window " + alias_ + L" state show");
}

void MciMediaPlayer::Stop() {
    if (!open_) return;
    const int position = Position();
    Send(L"pause " + alias_);
    Halted(position);
}

int MciMediaPlayer::Position() const {
    if (!open_) return 0;
    if (!playing_) return heldPosition_;
    std::wstring answer;
    // A play that ran to the end leaves the device stopped; where it then
    // stands differs between systems, so the end is told by the mode.
    if (Send(L"status " + alias_ + L" mode", &answer) && answer == L"stopped") return length_;
    if (!Send(L"status " + alias_ + L" position", &answer)) return heldPosition_;
    const int position = ParseCount(answer);
    return position < 0 ? heldPosition_ : std::min(position, length_);
}

void MciMediaPlayer::SetPosition(int milliseconds) {
    if (!open_) return;
    if (playing_) Send(L"pause " + alias_);
    Halted(std::clamp(milliseconds, 0, length_));
}

// The video fills the panel. Its other children (the panel's text) are
// hidden meanwhile: native siblings would otherwise paint through it.
void MciMediaPlayer::ShowSurface(bool show) {
    if (surface_->IsShown() == show) return;
    for (wxWindow* child : videoPanel_->GetChildren())
        if (child != surface_) child->Show(!show);
    surface_->Show(show);
}

void MciMediaPlayer::FitToVideoPanel() {
    if (surface_ == nullptr) return;
    const wxSize size = videoPanel_->GetClientSize();
    surface_->SetSize(wxRect(wxPoint(0, 0), size));
    if (open_ && inVideoPanel_)
        Send(L"put " + alias_ + L" window at 0 0 " + std::to_wstring(size.x) + L" " + std::to_wstring(size.y));
}

void MciMediaPlayer::PlayedToEnd(unsigned deviceId) {
    // The report names its device; wine's leaves the name 0.
    if (deviceId == deviceId_ || deviceId == 0) Finished();
}

}  // namespace quizora
