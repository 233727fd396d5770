/*
 * Shows the state of a question's medium in a panel of wx controls and passes clicks, slider
 * moves, timer ticks and player reports on to the core. State flows one way: the handlers give the
 * shared MediaContext to core functions, and ShowModel later copies context_.media into whichever
 * controls differ from it. The constructor builds the controls and the player, binds the events,
 * and then lends the player to the context by raw pointer until the area is destroyed. Pictures
 * are decoded again when their revision number changes, not on every ShowModel.
 */
#include "media/media_area.h"

#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "media/gdiplus_image.h"
#include "media/media_presenter.h"
#include "package/cp1251_literal.h"
#include "package/package_archive.h"
#include "platform/run_guarded.h"
#include "platform/ui_handler.h"
#include "platform/wx_text.h"
#include "media/media_context.h"

namespace quizora {
namespace {

enum class ButtonIcon { Play, Pause, Stop };

// The playback buttons' pictures, drawn in code: a triangle, two bars, a square.
wxBitmap DrawButtonIcon(ButtonIcon icon, int size) {
    // Shapes are given as fractions of the size, so the same code serves any display scale. The
    // alpha channel has to exist before SetAlpha can write to it.
    wxImage picture(size, size);
    picture.InitAlpha();
    const double s = size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixels are tested at their centres, so a shape stays balanced on both sides of the
            // middle.
            const double px = x + 0.5, py = y + 0.5;
            bool inside = false;
            switch (icon) {
                case ButtonIcon::Play: {
                    // The permitted distance from the middle row shrinks linearly from half at the
                    // left edge to zero at the tip. With size 16 the edge is at 4.8 and the tip at
                    // 12.48; column 8 (px 8.5) allows about 2.49, which fills rows 6 to 9.
                    const double left = 0.3 * s, right = 0.78 * s, half = 0.3 * s;
                    inside = px >= left && px <= right && std::abs(py - s / 2) <= half * (right - px) / (right - left);
                    break;
                }
                case ButtonIcon::Pause:
                    // With size 16 this gives rows 4 to 11 in columns 4 to 6 and 9 to 11: two
                    // bars, three pixels wide each.
                    inside = py >= 0.22 * s && py <= 0.78 * s &&
                             ((px >= 0.27 * s && px <= 0.43 * s) || (px >= 0.57 * s && px <= 0.73 * s));
                    break;
                case ButtonIcon::Stop:
                    inside = px >= 0.27 * s && px <= 0.73 * s && py >= 0.27 * s && py <= 0.73 * s;
                    break;
            }
            picture.SetRGB(x, y, 0x20, 0x20, 0x20);
            picture.SetAlpha(x, y, inside ? 255 : 0);
        }
    }
    return wxBitmap(picture, 32);
}

// Sets changed but leaves it alone otherwise, so one flag can collect the result of a whole series
// of calls. IsShown is the window's own flag and does not depend on whether its parents are
// visible.
void ShowIfNeeded(wxWindow* window, bool visible, bool& changed) {
    if (window->IsShown() == visible) return;
    window->Show(visible);
    changed = true;
}

}  // namespace

MediaArea::MediaArea(wxWindow* parent, MediaContext& context)
    : wxPanel(parent, wxID_ANY), context_(context) {
    // BindEvents uses the controls and the player, so both must exist first. The context receives
    // a plain pointer; the area keeps ownership.
    BuildControls();
    BindEvents();
    context_.player = media.get();
}

MediaArea::~MediaArea() {
    LengthTimer.Stop();
    // The pointer is cleared only if it is still this area's player, so one registered since by
    // another area survives. The player itself goes after this body but before the wxPanel base
    // deletes the child windows, so VideoPanel outlives it.
    if (context_.player == media.get()) context_.player = nullptr;
}

void MediaArea::BuildControls() {
    ImagePanel = new wxStaticBox(this, wxID_ANY, ToWx(context_.media.imagePanelCaption));
    auto* box = new wxStaticBoxSizer(ImagePanel, wxVERTICAL);

    pictureArea_ = new wxPanel(ImagePanel, wxID_ANY);
    image = new wxGenericStaticBitmap(pictureArea_, wxID_ANY, wxBitmapBundle());
    // In proportion, as large as the area allows, centred: a stretched
    // diagram or map would show the student something false.
    image->SetScaleMode(wxStaticBitmap::Scale_AspectFit);
    image->SetCursor(wxCursor(wxCURSOR_HAND));

    const int margin = FromDIP(4);
    VideoPanel = new wxPanel(pictureArea_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    videoText_ = ToWx(W("Пожалуйста просмотрите видеофайл для ответа на этот вопрос. После просмотра выберите вариант "
                        "ответа и нажмите на кнопку \"Далее\". Для просмотра видеофайла воспользуйтесь "
                        "соответствующими элементами управления на панели."));
    videoLabel = new wxStaticText(VideoPanel, wxID_ANY, videoText_, wxPoint(margin, margin));
    AudioPanel = new wxPanel(pictureArea_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    audioText_ = ToWx(W("Пожалуйста прослушайте аудиофайл для ответа на этот вопрос. После прослушивания выберите "
                        "вариант ответа и нажмите на кнопку \"Далее\". Для прослушивания аудиофайла воспользуйтесь "
                        "соответствующими элементами управления на панели."));
    audioLabel = new wxStaticText(AudioPanel, wxID_ANY, audioText_, wxPoint(margin, margin));

    MediaPanel = new wxPanel(ImagePanel, wxID_ANY, wxDefaultPosition, wxSize(-1, FromDIP(35)));
    MediaPanel->SetMinSize(wxSize(-1, FromDIP(35)));
    const int iconSize = FromDIP(16);
    play = new wxBitmapButton(MediaPanel, wxID_ANY, DrawButtonIcon(ButtonIcon::Play, iconSize));
    pause = new wxBitmapButton(MediaPanel, wxID_ANY, DrawButtonIcon(ButtonIcon::Pause, iconSize));
    stop = new wxBitmapButton(MediaPanel, wxID_ANY, DrawButtonIcon(ButtonIcon::Stop, iconSize));
    play->SetToolTip(ToWx(W("Воспроизвести")));
    pause->SetToolTip(ToWx(W("Пауза")));
    stop->SetToolTip(ToWx(W("Стоп")));
    Track = new wxSlider(MediaPanel, wxID_ANY, 0, 0, context_.media.trackMax, wxDefaultPosition, wxDefaultSize,
                         wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_BOTH);
    // Only one of play and pause is ever shown, so they share one place.
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    strip->Add(play, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
    strip->Add(pause, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
    strip->Add(stop, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(2));
    strip->Add(Track, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, FromDIP(2));
    MediaPanel->SetSizer(strip);

    box->Add(pictureArea_, 1, wxEXPAND);
    box->Add(MediaPanel, 0, wxEXPAND);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 1, wxEXPAND);
    SetSizer(sizer);
    const wxSize size = FromDIP(wxSize(223, 290));
    // Only the width has a minimum; the height may shrink as far as the sizers allow.
    SetMinSize(wxSize(size.x, -1));
    SetSize(size);

    // Hiding ImagePanel takes everything inside it off the screen; the inner controls are hidden
    // as well so that they do not appear along with it before ShowModel asks for them.
    for (wxWindow* hidden : std::initializer_list<wxWindow*>{ImagePanel, image, MediaPanel, pause, VideoPanel, AudioPanel})
        hidden->Hide();
    LengthTimer.SetOwner(this);
    // The player draws into VideoPanel, so it can be made only once that panel exists.
    media = std::make_unique<PlatformMediaPlayer>(VideoPanel);
}

void MediaArea::BindEvents() {
    image->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { PictureClick(); });
    play->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PlayClick(); });
    pause->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PauseClick(); });
    stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StopClick(); });
    Track->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { trackChange(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { LengthTimerTick(); }, LengthTimer.GetId());
    pictureArea_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FillPictureArea();
        event.Skip();
    });
    media->SetNotify([this] { mediaNotify(); });
}

// The picture, the video panel and the sound panel all fill the same place.
void MediaArea::FillPictureArea() {
    const wxSize size = pictureArea_->GetClientSize();
    for (wxWindow* layer : std::initializer_list<wxWindow*>{image, VideoPanel, AudioPanel}) layer->SetSize(wxRect(size));
    const struct {
        wxPanel* panel;
        wxStaticText* label;
        const wxString& text;
    } labels[] = {{VideoPanel, videoLabel, videoText_}, {AudioPanel, audioLabel, audioText_}};
    for (const auto& [panel, label, text] : labels) {
        // The label's left offset is left free on the right too: a client width of 200 with the
        // label at 4 wraps at 192. Before the first layout the width can be zero or less, and
        // wrapping is skipped.
        const int width = panel->GetClientSize().x - 2 * label->GetPosition().x;
        if (width <= 0) continue;
        label->SetLabel(text);  // wrapping starts again from the whole text
        label->Wrap(width);
    }
    media->FitToVideoPanel();
}

// Can be called at any time and repeatedly, since controls are written to only where they differ
// from the state. Visibility changes are gathered in changed, so the layout is redone once at the
// end or not at all.
void MediaArea::ShowModel() {
    const MediaState& state = context_.media;
    bool changed = false;
    const wxString caption = ToWx(state.imagePanelCaption);
    if (ImagePanel->GetLabel() != caption) {
        ImagePanel->SetLabel(caption);
        ImagePanel->Refresh();  // Windows keeps drawing the old caption otherwise
    }
    ShowIfNeeded(ImagePanel, state.imagePanelVisible, changed);
    ShowIfNeeded(pictureArea_, state.imagePanelVisible, changed);
    ShowIfNeeded(MediaPanel, state.imagePanelVisible && state.mediaPanelVisible, changed);
    // Done before image is shown, so that it does not appear with the previous picture.
    ApplyPicture();
    ShowIfNeeded(image, state.imageVisible, changed);
    ShowIfNeeded(VideoPanel, state.videoPanelVisible, changed);
    ShowIfNeeded(AudioPanel, state.audioPanelVisible, changed);
    ShowIfNeeded(play, state.playVisible, changed);
    ShowIfNeeded(pause, state.pauseVisible, changed);
    ShowIfNeeded(stop, state.stopVisible, changed);

    // A slider needs a range of at least one step.
    const int sliderMax = std::max(state.trackMax, 1);
    // The range is set before the value, which would otherwise be limited by the old maximum.
    // Ticks divide the track into about ten parts: a maximum of 25000 gives a step of 2500, while
    // a maximum of 5 gives 0, raised to 1.
    if (Track->GetMax() != sliderMax || Track->GetMin() != 0) {
        Track->SetRange(0, sliderMax);
        Track->SetTickFreq(std::max(sliderMax / 10, 1));
    }
    if (Track->GetValue() != state.trackPosition) Track->SetValue(state.trackPosition);
    if (Track->IsEnabled() != state.trackEnabled) Track->Enable(state.trackEnabled);

    // Compared first because starting a running timer restarts its interval, and this method also
    // runs on every handled tick.
    if (LengthTimer.IsRunning() != state.lengthTimerRunning) {
        if (state.lengthTimerRunning) {
            LengthTimer.Start(100);
        } else {
            LengthTimer.Stop();
        }
    }
    if (changed) {
        // Sizes are settled from the outside in. The instruction's height is measured last, as it
        // depends on the wrapping that FillPictureArea does for the new width.
        Layout();
        ImagePanel->Layout();
        MediaPanel->Layout();
        FillPictureArea();
        KeepInstructionWhole();
    }
}

// The sound's or the video's instruction is read whole: the area asks the
// window for the height its wrapped lines need (the window lays out again
// after applying the screen).
void MediaArea::KeepInstructionWhole() {
    // -1 means no minimum height and stays when neither panel is shown, which withdraws an earlier
    // request.
    int needed = -1;
    for (auto [panel, label] : {std::pair{VideoPanel, videoLabel}, std::pair{AudioPanel, audioLabel}}) {
        if (!panel->IsShown()) continue;
        const int border = panel->GetSize().y - panel->GetClientSize().y;
        // The label's top offset counts twice, for equal space above and below: 60 pixels of text
        // at offset 4 in a panel with 4 pixels of border need 72.
        needed = label->GetBestSize().y + 2 * label->GetPosition().y + border;
    }
    if (pictureArea_->GetMinSize().y != needed) pictureArea_->SetMinSize(wxSize(-1, needed));
}

void MediaArea::ApplyPicture() {
    const MediaState& state = context_.media;
    // The applied revision starts at 0, so a state still at revision 0 leaves the image empty.
    // Whoever replaces the picture must change the revision, or the old one stays on screen.
    if (appliedPictureRevision_ == state.pictureRevision) return;
    // Recorded before decoding, so a picture that does not decode is tried once per revision and
    // not again at each timer tick.
    appliedPictureRevision_ = state.pictureRevision;
    wxBitmap bitmap;
    if (state.picture != nullptr) {
        DecodedPicture decoder;
        decoder.CreateFromBytes(state.picture->Data.View());
        bitmap = decoder.GetHBitmap();  // invalid for a picture that does not decode: an empty picture
    }
    image->SetBitmap(bitmap);
    image->Refresh();
}

void MediaArea::PictureClick() {
    RunHandler(context_.windows, [&] { OpenPictureViewer(context_); });
}

void MediaArea::PlayClick() {
    RunHandler(context_.windows, [&] { PlayPress(context_); });
}

void MediaArea::PauseClick() {
    RunHandler(context_.windows, [&] { PausePress(context_); });
}

void MediaArea::StopClick() {
    RunHandler(context_.windows, [&] { StopPress(context_); });
}

void MediaArea::trackChange() {
    const int position = Track->GetValue();
    // The qualified name is needed: inside the class, trackChange alone means this member, not the
    // core's function. The same holds for mediaNotify below.
    RunHandler(context_.windows, [&] { quizora::trackChange(context_, position); });
}

void MediaArea::LengthTimerTick() {
    // The real timer may still tick once after the core stopped it.
    if (!context_.media.lengthTimerRunning) return;
    // A tick changes nothing outside the media area, so only the area is
    // brought up to date, ten times a second.
    RunGuarded([&] { MediaLengthTick(context_); });
    // Also applies a stop of the timer, should the tick have cleared lengthTimerRunning.
    ShowModel();
}

// Reached through the callback given to the player in BindEvents, not through a wx event.
void MediaArea::mediaNotify() {
    RunHandler(context_.windows, [&] { quizora::mediaNotify(context_); });
}

}  // namespace quizora
