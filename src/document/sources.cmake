list(APPEND QUIZORA_CORE_SOURCES
  document/definition_lines.cpp
  document/question_fields.cpp
  document/test_document.cpp
)
