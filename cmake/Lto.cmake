# An optimised build (Release) with GCC links the command line with link-time optimisation: the
# batch's path crosses five libraries, and inlining across them takes a few per cent off every
# line. Those libraries are compiled for it beside their plain code (fat objects), so the tests
# and the other programs link them as before, without the time such a link takes; no other
# target's own code is compiled differently (the I/O floor of the benchmarks stays as it was).
# Other compilers (clang for the fuzzers, Emscripten) build as before.
option(RADIXCONV_LTO "Link the command line of a Release build with link-time optimisation (GCC)" ON)
set(RADIXCONV_LTO_ACTIVE OFF)
if(RADIXCONV_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release")
  set(RADIXCONV_LTO_ACTIVE ON)
endif()

# Compiles and links `target` with link-time optimisation where the build makes it, and the
# LIBRARIES it links for it:
#
#   radixconv_lto_program(TARGET LIBRARIES lib...)
function(radixconv_lto_program target)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  if(NOT RADIXCONV_LTO_ACTIVE)
    return()
  endif()
  target_compile_options(${target} PRIVATE -flto=auto)
  target_link_options(${target} PRIVATE -flto=auto)
  foreach(library IN LISTS ARG_LIBRARIES)
    target_compile_options(${library} PRIVATE -flto=auto -ffat-lto-objects)
  endforeach()
endfunction()
