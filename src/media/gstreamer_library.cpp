#include "media/gstreamer_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace quizora {
namespace {

// Without a display of its own the KMS video sink probes for seconds before
// it gives up, and every video would wait for it. The player always draws
// into a window, so that sink is never wanted. GStreamer reads the ranks once,
// when it starts.
void AvoidKmsVideoSink() {
    const char* ranks = std::getenv("GST_PLUGIN_FEATURE_RANK");
    const std::string current = ranks != nullptr ? ranks : "";
    if (current.find("kmssink") != std::string::npos) return;
    const std::string wanted = current.empty() ? "kmssink:NONE" : current + ",kmssink:NONE";
    setenv("GST_PLUGIN_FEATURE_RANK", wanted.c_str(), 1);
}

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const GStreamerLibrary* Load() {
    // Both handles stay open for the rest of the process: GStreamer's
    // threads and plugins cannot be unloaded safely.
    void* core = dlopen("libgstreamer-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* video = dlopen("libgstvideo-1.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (core == nullptr || video == nullptr) return nullptr;

    decltype(&::gst_init_check) initCheck = nullptr;
    static GStreamerLibrary library{};
    // g_free comes with GLib, which GStreamer's library loads.
    const bool found = Find(core, "gst_init_check", initCheck) &&
                       Find(core, "gst_element_factory_make", library.elementFactoryMake) &&
                       Find(core, "gst_util_set_object_arg", library.setObjectArg) &&
                       Find(core, "gst_filename_to_uri", library.filenameToUri) && Find(core, "g_free", library.free) &&
                       Find(core, "gst_element_set_state", library.setState) &&
                       Find(core, "gst_element_get_state", library.getState) &&
                       Find(core, "gst_element_query_position", library.queryPosition) &&
                       Find(core, "gst_element_query_duration", library.queryDuration) &&
                       Find(core, "gst_element_seek_simple", library.seekSimple) &&
                       Find(core, "gst_element_get_bus", library.getBus) &&
                       Find(core, "gst_bus_add_watch", library.addBusWatch) &&
                       Find(core, "gst_bus_remove_watch", library.removeBusWatch) &&
                       Find(core, "gst_object_unref", library.objectUnref) &&
                       Find(video, "gst_video_overlay_set_window_handle", library.setWindowHandle) &&
                       Find(video, "gst_video_overlay_expose", library.expose);
    if (!found) return nullptr;
    AvoidKmsVideoSink();
    if (initCheck(nullptr, nullptr, nullptr) == FALSE) return nullptr;
    return &library;
}

}  // namespace

const GStreamerLibrary* LoadGStreamer() {
    static const GStreamerLibrary* const library = Load();
    return library;
}

}  // namespace quizora
