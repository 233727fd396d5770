list(APPEND QUIZORA_CORE_SOURCES
  start/exit_flow.cpp
  start/personal_data.cpp
  start/program.cpp
  start/question_selection.cpp
  start/start_test.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  start/about_window.cpp
  start/password_windows.cpp
  start/personal_data_window.cpp
)
