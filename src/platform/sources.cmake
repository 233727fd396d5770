list(APPEND QUIZORA_CORE_SOURCES
  platform/core_context.cpp
  platform/file_names.cpp
  platform/file_replacing.cpp
  platform/os_services.cpp
  platform/regular_file.cpp
  platform/unpacked_package.cpp
)
list(APPEND QUIZORA_UI_SOURCES
  platform/app_icon.cpp
  platform/label_wrap.cpp
  platform/list_item_wrap.cpp
  platform/wx_fit.cpp
  platform/wx_password_field.cpp
  platform/wx_platform.cpp
  platform/wx_text.cpp
)
