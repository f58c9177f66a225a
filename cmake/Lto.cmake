# An optimised build (Release) with GCC compiles every object for link-time optimisation beside
# its plain code (fat objects), and links the command line with it: the batch's path crosses five
# libraries, and inlining across them takes a few per cent off every line. Every other program
# and the tests link the plain code, without the time such a link takes. Other compilers (clang
# for the fuzzers, Emscripten) build as before.
option(RADIXCONV_LTO "Link the command line of a Release build with link-time optimisation (GCC)" ON)
set(RADIXCONV_LTO_ACTIVE OFF)
if(RADIXCONV_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Release")
  set(RADIXCONV_LTO_ACTIVE ON)
  add_compile_options(-flto=auto -ffat-lto-objects)
endif()

# Links `target` with link-time optimisation where the build makes it.
function(radixconv_lto_program target)
  if(RADIXCONV_LTO_ACTIVE)
    target_link_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()
