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
  list(APPEND QUIZORA_UI_SOURCES media/picture_decoder_wx.cpp media/wx_media_player.cpp)
endif()
