#include "media/image_viewer_window.h"

#include <wx/display.h>
#include <wx/sizer.h>

#include <algorithm>

#include "media/gdiplus_image.h"
#include "package/cp1251_literal.h"
#include "package/package_archive.h"
#include "platform/wx_text.h"
#include "media/media_context.h"

namespace quizora {

ImageViewerWindow::ImageViewerWindow(MediaContext& context)
    : DeferredDialog(ToWx(W("Изображение")), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX), context_(context) {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        FormClose();
        event.Skip();  // the dialog's own handling closes it
    });
    // Esc closes the viewer as its close box does; it has no button that
    // the dialog's own Esc handling could press.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            Close();
            return;
        }
        event.Skip();
    });
}

void ImageViewerWindow::EnsureControls() {
    if (picture != nullptr) return;
    MakeWindow();
    picture = new wxGenericStaticBitmap(this, wxID_ANY, wxBitmapBundle(), wxDefaultPosition, FromDIP(wxSize(688, 446)));
    // A picture larger than the screen is shown smaller, in proportion.
    picture->SetScaleMode(wxStaticBitmap::Scale_AspectFit);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(picture, 1, wxEXPAND);
    SetSizer(sizer);
    SetClientSize(FromDIP(wxSize(688, 446)));
}

bool ImageViewerWindow::Show(bool show) {
    if (show && !IsShown()) FormShow();
    return DeferredDialog::Show(show);
}

// A copy of the question's picture: decoded again from its package item.
void ImageViewerWindow::FormShow() {
    EnsureControls();
    const MediaState& media = context_.media;
    wxBitmap bitmap;
    if (context_.media.pictureShown && media.picture != nullptr) {
        DecodedPicture decoder;
        decoder.CreateFromBytes(media.picture->Data.View());
        bitmap = decoder.GetHBitmap();
    }
    picture->SetBitmap(bitmap);
    if (bitmap.IsOk()) {
        // The picture's own size, within the screen's working area (less the
        // room a window manager's frame takes).
        const wxRect screen = wxDisplay(mainWindow_ != nullptr ? mainWindow_ : this).GetClientArea();
        const wxSize frame = GetSize() - GetClientSize();
        SetClientSize(std::min(bitmap.GetWidth(), screen.width - frame.x),
                      std::min(bitmap.GetHeight(), screen.height - frame.y));
    }
    Layout();

    if (mainWindow_ != nullptr) {
        const wxRect main = mainWindow_->GetRect();
        const wxSize size = GetSize();
        Move(main.x + (main.width - size.x) / 2, main.y + (main.height - size.y) / 2);
    } else {
        Centre();
    }
}

void ImageViewerWindow::FormClose() {
    if (picture != nullptr) picture->SetBitmap(wxBitmapBundle());
}

}  // namespace quizora
