list(APPEND QUIZORA_CORE_SOURCES
  package/cp1251.cpp
  package/crypt_mem_ini_file.cpp
  package/definition_key_table.cpp
  package/definition_keys.cpp
  package/definition_rules.cpp
  package/item_names.cpp
  package/mem_ini_file.cpp
  package/numbers.cpp
  package/package_writer.cpp
  package/question_block.cpp
  package/rda_file.cpp
  package/streams.cpp
  package/system_error_text.cpp
  package/text_encoding.cpp
  package/unpack_plan.cpp
  package/visible_text.cpp
)
