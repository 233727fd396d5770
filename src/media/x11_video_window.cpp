/*
 * Asks GTK for the X11 id of the window a wxWindow draws in, through GTK and GDK functions found
 * by name at run time. Realizing the widget, making its window native, reading the id and
 * synchronising build on each other in that order, and a missing function or drawing window gives
 * 0.
 */
#include "media/x11_video_window.h"

#include <wx/utils.h>

#include "platform/gtk_functions.h"

namespace quizora {

unsigned long NativeX11Window(wxWindow* window) {
    if (wxGetDisplayInfo().type != wxDisplayX11) return 0;
    using RealizeFunction = void (*)(void*);
    using EnsureNativeFunction = int (*)(void*);
    using XidFunction = unsigned long (*)(void*);
    using DisplayFunction = void* (*)(void*);
    using SyncFunction = void (*)(void*);
    static const auto realize = GtkFunction<RealizeFunction>("gtk_widget_realize");
    static const auto ensureNative = GtkFunction<EnsureNativeFunction>("gdk_window_ensure_native");
    static const auto xid = GtkFunction<XidFunction>("gdk_x11_window_get_xid");
    static const auto displayOf = GtkFunction<DisplayFunction>("gdk_window_get_display");
    static const auto sync = GtkFunction<SyncFunction>("gdk_display_sync");
    if (realize == nullptr || ensureNative == nullptr || xid == nullptr || displayOf == nullptr || sync == nullptr)
        return 0;

    // A widget has no GdkWindow before it is realized. m_wxwindow is the widget drawn on; windows
    // without one fall back to m_widget.
    realize(window->m_wxwindow != nullptr ? window->m_wxwindow : window->m_widget);
    GdkWindow* drawing = window->GTKGetDrawingWindow();
    if (drawing == nullptr || ensureNative(drawing) == 0) return 0;
    const unsigned long id = xid(drawing);
    // The window must exist on the server before the sink's own connection
    // names it.
    sync(displayOf(drawing));
    return id;
}

}  // namespace quizora
