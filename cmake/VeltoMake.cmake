# velto-cli make, the files Velto's build writes from JSON descriptions (examples, library
# pages) with the project's own writers.

# The description reader of velto-cli make as a library: the cli tests build documents with it.
add_library(velto_make STATIC
  ${CMAKE_SOURCE_DIR}/src/cli/json_reader.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/json_members.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/json_make.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/element_from_json.cpp
  ${CMAKE_SOURCE_DIR}/src/cli/drawing_kind.cpp)
target_link_libraries(velto_make PUBLIC velto_core)

# How the build runs its own programs: in a sanitizer build (make asan) without the leak check,
# whose reports of Qt's and fontconfig's start-up are left out only in the test runs.
set(VELTO_BUILD_TOOL_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

# velto_make_files(<target> OUTPUT_DIR <folder> EXTENSION <spl8|blt|sbk|lib>
#                  SOURCES <description.json>... [DEPENDS <file>...])
# Makes <folder>/<name>.<extension> from each <name>.json with velto-cli make whenever the
# description, a file in DEPENDS (pictures it names) or velto-cli changes. The target builds
# with `all`; <target>_FILES lists the files made.
function(velto_make_files target)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR;EXTENSION" "SOURCES;DEPENDS" ${ARGN})
  set(outputs)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(absolute ${source} ABSOLUTE)
    set(output ${ARG_OUTPUT_DIR}/${name}.${ARG_EXTENSION})
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}
      COMMAND ${VELTO_BUILD_TOOL_ENV} $<TARGET_FILE:velto-cli> make ${absolute} ${output}
      DEPENDS ${absolute} velto-cli ${ARG_DEPENDS}
      COMMENT "Making ${name}.${ARG_EXTENSION}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
  set(${target}_FILES ${outputs} PARENT_SCOPE)
endfunction()
