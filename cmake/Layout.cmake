# Each source folder is a room: its own files include each other by the folder's name
# ("conversion/Power.h"), and other folders see only the headers it declares public.
#
#   radixconv_library(TARGET PUBLIC_HEADERS <headers...> SOURCES <files...>)
#
# makes a static library of the folder. Links to its public headers are laid out under
# <build>/include/public/<target>/<folder>/, the target's PUBLIC include directory; a link to the
# whole folder under <build>/include/inside/<target>/ is its PRIVATE one. A folder's tests may
# reach its inside with radixconv_inside(TEST_TARGET LIBRARY).
function(radixconv_library target)
  cmake_parse_arguments(ARG "" "" "PUBLIC_HEADERS;SOURCES" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(public ${PROJECT_BINARY_DIR}/include/public/${target})
  set(inside ${PROJECT_BINARY_DIR}/include/inside/${target})
  file(REMOVE_RECURSE ${public} ${inside})
  file(MAKE_DIRECTORY ${public}/${folder} ${inside})
  foreach(header IN LISTS ARG_PUBLIC_HEADERS)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${public}/${folder}/${header} SYMBOLIC)
  endforeach()
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${inside}/${folder} SYMBOLIC)

  add_library(${target} STATIC ${ARG_PUBLIC_HEADERS} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${public} PRIVATE ${inside})
  target_link_libraries(${target} PRIVATE project_warnings)
  set_target_properties(${target} PROPERTIES RADIXCONV_INSIDE ${inside})
endfunction()

function(radixconv_inside target library)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},RADIXCONV_INSIDE>)
endfunction()

# test_support: the tests' shared helpers, included as "tests/support/...", the only part of
# tests/ on an include path. The fuzz build uses them too.
function(radixconv_test_support)
  if(TARGET test_support)
    return()
  endif()
  set(dir ${PROJECT_BINARY_DIR}/include/tests-support)
  file(MAKE_DIRECTORY ${dir}/tests)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests/support ${dir}/tests/support SYMBOLIC)
  add_library(test_support INTERFACE)
  target_include_directories(test_support INTERFACE ${dir})
endfunction()

# A program's folder (ui/, cli/) uses the click level and, where it names it, rtl/; nothing else
# below it:
#
#   radixconv_includes_only(TARGET FOLDERS <folders...>)
#
# checks, on every build where one of the target's sources changed, that its own sources include,
# of the project's folders, only those named; any other include ("conversion/Conversion.h" from
# cli/) stops the build with the file and the line.
function(radixconv_includes_only target)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(checked)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(cpp|h)$")
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
      list(APPEND checked ${source})
    endif()
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes)
  string(REPLACE ";" "," folders "${ARG_FOLDERS}")
  string(REPLACE ";" "," files "${checked}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDERS=${folders} -DFILES=${files} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking what ${target} includes" VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# The path a shell test runs a program of this build by:
#
#   radixconv_runnable(OUT_VAR TARGET)
#
# natively the program itself; where it is built for another machine (CMAKE_CROSSCOMPILING_EMULATOR
# is set: qemu for aarch64, node for WebAssembly), a small script in <build>/run/ that starts it
# through the emulator with the same arguments, standard input and output.
function(radixconv_runnable out target)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${out} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(wrapper ${PROJECT_BINARY_DIR}/run/${target})
  get_property(made GLOBAL PROPERTY RADIXCONV_RUNNABLE_${target})
  if(NOT made)
    set(command "exec")
    foreach(part IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      string(APPEND command " '${part}'")
    endforeach()
    file(GENERATE OUTPUT ${wrapper}
         CONTENT "#!/bin/sh\n${command} '$<TARGET_FILE:${target}>' \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL PROPERTY RADIXCONV_RUNNABLE_${target} TRUE)
  endif()
  set(${out} ${wrapper} PARENT_SCOPE)
endfunction()
