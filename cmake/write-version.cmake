# Writes the version header: the project's version and the git description
# of the source tree. Runs at every build (cmake -P), and rewrites the file
# only when its text changes, so nothing recompiles for an unchanged tree.
#   -DSOURCE_DIR=... -DVERSION=1.2.3 -DOUTPUT=.../quizora_version.h
set(description "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" describe --tags --always --dirty
                  WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE description
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(description "")
  endif()
endif()
if(description)
  set(text "${VERSION} (${description})")
else()
  set(text "${VERSION}")  # a source tree without git history
endif()
string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)

file(CONFIGURE OUTPUT "${OUTPUT}" @ONLY CONTENT [[
// Made by cmake/write-version.cmake at build time; do not edit.
#pragma once
#define QUIZORA_VERSION "@VERSION@"
#define QUIZORA_VERSION_TEXT "@text@"
#define QUIZORA_VERSION_MAJOR @major@
#define QUIZORA_VERSION_MINOR @minor@
#define QUIZORA_VERSION_PATCH @patch@
]])
