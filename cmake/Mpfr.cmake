# MPFR, the independent model of extended-real rounding that the differential test and the
# side-by-side benchmark compare against. Found once, used through PkgConfig::MPFR.
if(NOT TARGET PkgConfig::MPFR)
  pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET GLOBAL mpfr)
endif()
