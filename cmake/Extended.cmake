# Which 80-bit extended real the engine computes in (rtl/Extended.h). The x87 hardware exists
# where the compiler targets x86 or x86-64, asked of the compiler itself, since a cross toolchain's
# CMAKE_SYSTEM_PROCESSOR may name another machine than the one the code is for. Elsewhere the
# software implementation is the only one, so RADIXCONV_SOFT_EXTENDED is forced on.
# RADIXCONV_HAS_X87 also says whether tests/rtl can compare the software with the hardware.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#if !defined(__i386__) && !defined(__x86_64__)
#error "no x87"
#endif
int main() { return 0; }
]=] RADIXCONV_HAS_X87)
if(NOT RADIXCONV_HAS_X87 AND NOT RADIXCONV_SOFT_EXTENDED)
  message(STATUS "No x87 unit on this target: the extended real is computed in software")
  set(RADIXCONV_SOFT_EXTENDED ON CACHE BOOL "Compute the 80-bit extended real in software" FORCE)
endif()
