# AddressSanitizer + UndefinedBehaviorSanitizer. GCC leaves float-cast-overflow out of
# "undefined", yet it is the check that guards the 2^63 boundary of the integer part.
add_library(project_sanitizers INTERFACE)
if(ENABLE_SANITIZERS)
  set(_san -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
           -fno-omit-frame-pointer)
  target_compile_options(project_sanitizers INTERFACE ${_san})
  target_link_options(project_sanitizers INTERFACE ${_san})
endif()
