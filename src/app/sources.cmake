list(APPEND QUIZORA_UI_SOURCES
  app/app_icon.cpp
  app/main_sequence.cpp
  app/player_app.cpp
  app/wx_window_host.cpp
)
