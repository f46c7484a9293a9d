# The browser build: Debian's emscripten, with the web backend.
#   cmake -S . -B build-wasm -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# The tests run under node; node 20's own fetch would take the module's
# .wasm for an address.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch CACHE STRING "Runs the test programs")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(GONDRAVI_BACKEND web CACHE STRING "The platform layer's backend: qt, win32 or web")
# em++ runs its JavaScript tools with node; they need Debian's node modules
# (acorn) also when the node on the path is not Debian's.
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
