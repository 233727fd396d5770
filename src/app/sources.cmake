list(APPEND QUIZORA_UI_SOURCES
  app/main_sequence.cpp
  app/player_app.cpp
  app/wx_window_host.cpp
)
