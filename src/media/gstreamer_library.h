#pragma once

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

namespace quizora {

// GStreamer's C functions the player uses, found in the system's shared
// libraries when the first medium is opened: a program that shows no sound
// or video never loads GStreamer at all.
struct GStreamerLibrary {
    decltype(&::gst_element_factory_make) elementFactoryMake;
    decltype(&::gst_util_set_object_arg) setObjectArg;
    decltype(&::gst_filename_to_uri) filenameToUri;
    decltype(&::g_free) free;
    decltype(&::gst_element_set_state) setState;
    decltype(&::gst_element_get_state) getState;
    decltype(&::gst_element_query_position) queryPosition;
    decltype(&::gst_element_query_duration) queryDuration;
    decltype(&::gst_element_seek_simple) seekSimple;
    decltype(&::gst_element_get_bus) getBus;
    decltype(&::gst_bus_add_watch) addBusWatch;
    decltype(&::gst_bus_remove_watch) removeBusWatch;
    decltype(&::gst_object_unref) objectUnref;
    decltype(&::gst_video_overlay_set_window_handle) setWindowHandle;
    decltype(&::gst_video_overlay_expose) expose;
};

// The library, loaded and initialised on the first call; null when
// GStreamer is not installed or does not start. Never unloaded.
const GStreamerLibrary* LoadGStreamer();

}  // namespace quizora
