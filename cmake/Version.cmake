# Every program carries the project's version and the git description of
# the tree it was built from: quizora_version.h for the code, and on Windows
# a version resource (the file's properties) and the icon.
set(QUIZORA_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
set(QUIZORA_VERSION_HEADER "${QUIZORA_GENERATED_DIR}/quizora_version.h")
set(QUIZORA_WRITE_VERSION ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
    -DOUTPUT=${QUIZORA_VERSION_HEADER} -P ${CMAKE_CURRENT_LIST_DIR}/write-version.cmake)
execute_process(COMMAND ${QUIZORA_WRITE_VERSION})
add_custom_target(quizora_version_header COMMAND ${QUIZORA_WRITE_VERSION} BYPRODUCTS ${QUIZORA_VERSION_HEADER}
                  COMMENT "Reading the git description" VERBATIM)

if(WIN32)
  enable_language(RC)
endif()

# Gives `target` the version header and, on Windows, its version resource
# with `description` (the file description Windows shows) and the icon.
function(quizora_program_info target description)
  target_include_directories(${target} PRIVATE ${QUIZORA_GENERATED_DIR})
  add_dependencies(${target} quizora_version_header)
  if(WIN32)
    set(QUIZORA_PROGRAM_NAME ${target})
    set(QUIZORA_PROGRAM_DESCRIPTION "${description}")
    set(QUIZORA_ICON "${PROJECT_SOURCE_DIR}/packaging/icon/quizora.ico")
    set(QUIZORA_MANIFEST "${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest")
    set(resource "${QUIZORA_GENERATED_DIR}/${target}.rc")
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${resource} @ONLY)
    set_source_files_properties(${resource} PROPERTIES OBJECT_DEPENDS "${QUIZORA_VERSION_HEADER};${QUIZORA_ICON};${QUIZORA_MANIFEST}")
    target_sources(${target} PRIVATE ${resource})
  endif()
endfunction()
