list(APPEND QUIZORA_CORE_SOURCES
  results/answer_viewer.cpp
  results/attempt_answers.cpp
  results/attempt_files.cpp
  results/completion.cpp
  results/report_files.cpp
  results/statement.cpp
  results/statement_page.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  results/answer_viewer_window.cpp
  results/results_window.cpp
)
