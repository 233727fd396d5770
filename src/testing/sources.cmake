list(APPEND QUIZORA_CORE_SOURCES
  testing/answer_input.cpp
  testing/answer_mode_rules.cpp
  testing/attempt.cpp
  testing/choice_answers.cpp
  testing/exit_flow.cpp
  testing/grading.cpp
  testing/navigation.cpp
  testing/ordering_answers.cpp
  testing/protocol_line.cpp
  testing/scoring.cpp
  testing/shuffle.cpp
  testing/show_question.cpp
  testing/time_limit.cpp
  testing/timers.cpp
  testing/typed_answers.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  testing/testing_window.cpp
)
