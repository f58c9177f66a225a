# GoogleTest built with the project, for a target that has no GoogleTest package (WebAssembly):
# from the sources Debian ships in /usr/src/googletest (package googletest), never downloaded.
# Gives the targets find_package(GTest) gives: GTest::gtest, GTest::gtest_main, GTest::gmock,
# GTest::gmock_main.
set(RADIXCONV_GTEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built with the project where the target has no GoogleTest package")
if(NOT EXISTS ${RADIXCONV_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${RADIXCONV_GTEST_SOURCE}: install Debian's "
                      "googletest, or set RADIXCONV_GTEST_SOURCE")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
# One thread: the target has no threads unless every object is built for them.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${RADIXCONV_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest names some of them itself.
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
