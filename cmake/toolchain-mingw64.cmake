# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64). The posix-threads compilers are used: the
# win32-threads ones lack std::mutex and std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUIZORA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIZORA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIZORA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIZORA_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUIZORA_MINGW_TRIPLET})
# wxWidgets built for the target lives outside the compiler's tree; its
# libraries are searched where its wx-config was installed.
if(wxWidgets_CONFIG_EXECUTABLE)
  get_filename_component(QUIZORA_WX_PREFIX "${wxWidgets_CONFIG_EXECUTABLE}" DIRECTORY)
  get_filename_component(QUIZORA_WX_PREFIX "${QUIZORA_WX_PREFIX}" DIRECTORY)
  list(APPEND CMAKE_FIND_ROOT_PATH "${QUIZORA_WX_PREFIX}")
endif()
# pugixml built for the target (scripts/build-pugixml-mingw.sh) lives in
# the same cache; QUIZORA_PUGIXML_PREFIX names another place.
if(NOT QUIZORA_PUGIXML_PREFIX)
  if(DEFINED ENV{QUIZORA_CACHE})
    set(QUIZORA_PUGIXML_PREFIX "$ENV{QUIZORA_CACHE}/pugixml-mingw")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(QUIZORA_PUGIXML_PREFIX "$ENV{XDG_CACHE_HOME}/quizora/pugixml-mingw")
  else()
    set(QUIZORA_PUGIXML_PREFIX "$ENV{HOME}/.cache/quizora/pugixml-mingw")
  endif()
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${QUIZORA_PUGIXML_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that needs no DLL beside it: the C and C++ runtimes and
# winpthread are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Programs built here run under wine (ctest, gtest_discover_tests), in a
# prefix of their own inside the build folder.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
endif()
