list(APPEND QUIZORA_CORE_SOURCES
  start/exit_flow.cpp
  start/personal_data.cpp
  start/program.cpp
)
list(APPEND QUIZORA_UI_SOURCES
)
