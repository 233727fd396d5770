list(APPEND QUIZORA_CORE_SOURCES
  document/definition_document.cpp
  document/definition_lines.cpp
  document/question_fields.cpp
)
