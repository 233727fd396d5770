list(APPEND QUIZORA_CORE_SOURCES
  media/deferred_media_player.cpp
  media/media_presenter.cpp
  media/media_scratch_file.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  media/gdiplus_image.cpp
  media/image_viewer_window.cpp
  media/media_area.cpp
  media/panel_media_player.cpp
)
if(WIN32)
  list(APPEND QUIZORA_UI_SOURCES media/mci_media_player.cpp media/picture_decoder_gdiplus.cpp)
  list(APPEND QUIZORA_UI_SYSTEM_LIBRARIES gdiplus shlwapi winmm)
else()
  # GStreamer's headers give the player its types only: the library itself
  # is opened with the first medium, so the program does not link it.
  list(APPEND QUIZORA_UI_SOURCES media/gst_media_player.cpp media/gstreamer_library.cpp media/picture_decoder_wx.cpp
    media/x11_video_window.cpp)
  list(APPEND QUIZORA_UI_SYSTEM_LIBRARIES ${CMAKE_DL_LIBS})
  if(QUIZORA_UI)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(QUIZORA_GSTREAMER REQUIRED gstreamer-1.0 gstreamer-video-1.0)
    list(APPEND QUIZORA_UI_SYSTEM_INCLUDE_DIRS ${QUIZORA_GSTREAMER_INCLUDE_DIRS})
  endif()
endif()
