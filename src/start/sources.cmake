list(APPEND QUIZORA_CORE_SOURCES
  start/personal_data.cpp
  start/question_selection.cpp
  start/start_press.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  start/about_window.cpp
  start/password_windows.cpp
  start/personal_data_window.cpp
)
