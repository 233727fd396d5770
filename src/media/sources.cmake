list(APPEND QUIZORA_CORE_SOURCES
  media/media_presenter.cpp
  media/media_scratch_file.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  media/gdiplus_image.cpp
  media/image_viewer_window.cpp
  media/media_area.cpp
  media/wx_media_player.cpp
)
