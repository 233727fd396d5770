list(APPEND QUIZORA_CORE_SOURCES
  testing/answer_input.cpp
  testing/completion.cpp
  testing/navigation.cpp
  testing/protocol_line.cpp
  testing/scoring.cpp
  testing/show_question.cpp
  testing/timers.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  testing/testing_window.cpp
)
