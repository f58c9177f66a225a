# Writes the page's service worker (sw.js) beside the laid-out page, with the list of its files
# and a version that is the digest of their contents: a changed file gives a changed worker, which
# the browser installs with a fresh cache. Run by the build (web/CMakeLists.txt):
#   cmake -DSOURCE=<web/sw.js> -DOUTPUT=<page folder>/sw.js -DFILES=<name,name,...> -P LayOutWorker.cmake
# The files are named relative to the page's folder, as the worker fetches them.
cmake_minimum_required(VERSION 3.25)

get_filename_component(folder ${OUTPUT} DIRECTORY)
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(quoted "'./'")
set(digests "")
foreach(file IN LISTS files)
  file(SHA256 ${folder}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 RADIXCONV_PAGE_VERSION)
set(RADIXCONV_PAGE_FILES ${quoted})
# configure_file leaves the output untouched when nothing changed.
configure_file(${SOURCE} ${OUTPUT} @ONLY)
