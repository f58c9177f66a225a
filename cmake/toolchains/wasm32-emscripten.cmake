# Builds for WebAssembly with Emscripten (Debian's emscripten), and runs what it built under node:
# each program is one .js file that node runs with the machine's files, standard input and
# output, arguments and exit status, as a native program has them.
#   cmake -S . -B build-wasm --toolchain cmake/toolchains/wasm32-emscripten.cmake \
#         -DRADIXCONV_BUILD_GUI=OFF -DCMAKE_PREFIX_PATH=<GMP and MPFR: scripts/wasm-deps.sh>
# scripts/test.sh --wasm does all of it.
find_program(RADIXCONV_EMCC emcc REQUIRED)
file(REAL_PATH ${RADIXCONV_EMCC} _emcc)
get_filename_component(_emscripten_root ${_emcc} DIRECTORY)

# Emscripten's own description calls the target x86 unless told otherwise.
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
include(${_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)

# The libraries built for WebAssembly (scripts/wasm-deps.sh) lie outside the Emscripten system
# root: found under CMAKE_PREFIX_PATH, they must count as part of the target.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
# pkg-config looks there (CMAKE_PREFIX_PATH) and in the system root, never at this machine's
# own libraries.
set(ENV{PKG_CONFIG_LIBDIR} ${EMSCRIPTEN_SYSROOT}/local/lib/pkgconfig:${EMSCRIPTEN_SYSROOT}/lib/pkgconfig)

# Exceptions are the library's only error path. They are WebAssembly's own (-fwasm-exceptions,
# in every object and at the link): a call that may throw costs what any call costs, where
# Emscripten's JavaScript exceptions (-fexceptions) send each such call through JavaScript.
# Node, Chromium and Firefox run them; Debian's Emscripten ships its C++ run-time built for them.
# GMP's C code needs nothing: an exception from its allocation functions passes through it.
#   NODERAWFS        the machine's files and descriptors, standard input and output included
#   EXIT_RUNTIME     exit() and the end of main() flush and give node the status
#   ALLOW_MEMORY_GROWTH  a long numeral or a long batch line takes what it needs
#   SINGLE_FILE      the WebAssembly inside the .js, so plain `node program.js` runs it
#                    (node 20 would otherwise try to fetch() the .wasm file and fail)
#   --pre-js         standard output and error blocking, as on Linux (see the file)
#   BINARYEN_EXTRA_PASSES  the link's optimiser (Binaryen) inlines a function with one caller
#                    only when it is small. Unbounded, it put every rarely taken path (a line's
#                    errors, the check of answers) inside the hot function calling it, which
#                    node then optimised whole, in the background, while the run went on in its
#                    quick first translation (bench/README.md, under node)
set(CMAKE_C_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-fwasm-exceptions -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1 -sBINARYEN_EXTRA_PASSES=--one-caller-inline-max-function-size=150 --pre-js ${CMAKE_CURRENT_LIST_DIR}/wasm32-blocking-stdio.js")

# Emscripten's optimiser runs under node at the link and needs Debian's acorn module.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env --modify NODE_PATH=path_list_append:/usr/share/nodejs)

find_program(RADIXCONV_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${RADIXCONV_NODE})
