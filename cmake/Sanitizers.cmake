# AddressSanitizer + UndefinedBehaviorSanitizer. GCC leaves float-cast-overflow out of
# "undefined", yet it is the check that guards the 2^63 boundary of the integer part.
# The fuzz build (RADIXCONV_FUZZ) uses the same checks and adds libFuzzer's coverage to every
# library; the harnesses in fuzz/ link the fuzzer itself.
add_library(project_sanitizers INTERFACE)
if(ENABLE_SANITIZERS OR RADIXCONV_FUZZ)
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
           -fno-omit-frame-pointer)
  if(RADIXCONV_FUZZ)
    list(APPEND _san -fsanitize=fuzzer-no-link)
  endif()
  target_compile_options(project_sanitizers INTERFACE ${_san})
  target_link_options(project_sanitizers INTERFACE ${_san})
  # The standard library's own bounds checks as well: an index past a vector's end that stays
  # inside its allocation is no error to AddressSanitizer.
  target_compile_definitions(project_sanitizers INTERFACE _GLIBCXX_ASSERTIONS)
endif()
