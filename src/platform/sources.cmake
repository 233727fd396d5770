list(APPEND QUIZORA_CORE_SOURCES
  platform/file_names.cpp
)
list(APPEND QUIZORA_UI_SOURCES
)
