#include "platform/label_wrap.h"

#include <wx/dcclient.h>

#include <string>

#include "platform/gtk_functions.h"

namespace quizora {
namespace {

int WrapByMeasuring(wxStaticText& label, int width) {
    label.Wrap(width);
    wxClientDC dc(&label);
    dc.SetFont(label.GetFont());
    return dc.GetMultiLineTextExtent(label.GetLabel()).y;
}

#if defined(__WXGTK__)
// GTK lays the text out once, in the label's own fonts, and the lines are
// read back from that layout. Measuring line after line through wxWidgets
// lays out the text again for every word, and a drawing context does so in
// fonts of its own: together several milliseconds of the program's start.
// Returns -1 when GTK's functions are not found.
int WrapByGtk(wxStaticText& label, int width) {
    using CreateLayout = void* (*)(void* widget, const char* text);
    using SetInt = void (*)(void* layout, int value);
    using GetIter = void* (*)(void* layout);
    using IterIndex = int (*)(void* iter);
    using IterNextLine = int (*)(void* iter);
    using IterFree = void (*)(void* iter);
    using PixelSize = void (*)(void* layout, int* width, int* height);
    using Unref = void (*)(void* object);
    static const auto createLayout = GtkFunction<CreateLayout>("gtk_widget_create_pango_layout");
    static const auto setWidth = GtkFunction<SetInt>("pango_layout_set_width");
    static const auto setWrap = GtkFunction<SetInt>("pango_layout_set_wrap");
    static const auto getIter = GtkFunction<GetIter>("pango_layout_get_iter");
    static const auto iterIndex = GtkFunction<IterIndex>("pango_layout_iter_get_index");
    static const auto iterNextLine = GtkFunction<IterNextLine>("pango_layout_iter_next_line");
    static const auto iterFree = GtkFunction<IterFree>("pango_layout_iter_free");
    static const auto pixelSize = GtkFunction<PixelSize>("pango_layout_get_pixel_size");
    static const auto unref = GtkFunction<Unref>("g_object_unref");
    if (createLayout == nullptr || setWidth == nullptr || setWrap == nullptr || getIter == nullptr ||
        iterIndex == nullptr || iterNextLine == nullptr || iterFree == nullptr || pixelSize == nullptr ||
        unref == nullptr || label.GetHandle() == nullptr)
        return -1;
    constexpr int PangoScale = 1024, PangoWrapWord = 0;

    const std::string text = label.GetLabel().utf8_string();
    void* layout = createLayout(label.GetHandle(), text.c_str());
    setWidth(layout, width * PangoScale);
    setWrap(layout, PangoWrapWord);
    // Each line runs from its first byte to the next line's; the blanks
    // where a line was broken and a paragraph's line end are left out.
    std::string wrapped;
    void* iter = getIter(layout);
    std::size_t start = static_cast<std::size_t>(iterIndex(iter));
    bool more = true;
    while (more) {
        more = iterNextLine(iter) != 0;
        const std::size_t end = more ? static_cast<std::size_t>(iterIndex(iter)) : text.size();
        std::string line = text.substr(start, end - start);
        line.erase(line.find_last_not_of(" \r\n") + 1);
        if (start != 0) wrapped += '\n';
        wrapped += line;
        start = end;
    }
    iterFree(iter);
    int height = 0;
    pixelSize(layout, nullptr, &height);
    unref(layout);

    const wxString lines = wxString::FromUTF8(wrapped);
    if (lines != label.GetLabel()) label.SetLabel(lines);
    return height;
}
#endif

}  // namespace

int WrapLabel(wxStaticText& label, int width) {
#if defined(__WXGTK__)
    if (const int height = WrapByGtk(label, width); height >= 0) return height;
#endif
    return WrapByMeasuring(label, width);
}

}  // namespace quizora
