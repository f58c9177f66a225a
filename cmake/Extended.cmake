# Which 80-bit extended real the engine computes in, decided here and nowhere else. The x87
# hardware exists where the compiler targets x86-64, asked of the compiler itself, since a cross
# toolchain's CMAKE_SYSTEM_PROCESSOR may name another machine than the one the code is for. (The
# build needs a 128-bit integer type, which 32-bit x86 lacks, so x86-64 is the only x87 target.)
# Elsewhere the software implementation is the only one, so RADIXCONV_SOFT_EXTENDED is forced on.
# RADIXCONV_HAS_X87 also says whether tests/rtl can compare the software with the hardware.
# The code learns the choice from one macro, RADIXCONV_EXTENDED_X87 (1 or 0), which rtl/ defines
# for everything that uses it (rtl/CMakeLists.txt) and rtl/Extended.h tests.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#if !defined(__x86_64__)
#error "no x87"
#endif
int main() { return 0; }
]=] RADIXCONV_HAS_X87)
if(NOT RADIXCONV_HAS_X87 AND NOT RADIXCONV_SOFT_EXTENDED)
  message(STATUS "No x87 unit on this target: the extended real is computed in software")
  set(RADIXCONV_SOFT_EXTENDED ON CACHE BOOL "Compute the 80-bit extended real in software" FORCE)
endif()
if(RADIXCONV_SOFT_EXTENDED)
  set(RADIXCONV_EXTENDED_X87 0)
else()
  set(RADIXCONV_EXTENDED_X87 1)
endif()
