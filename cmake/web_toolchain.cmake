# The browser build's toolchain: Debian's emscripten, with the libraries it links built for
# WebAssembly by tools/web-deps (which installs emscripten first when it is missing).
if(NOT DEFINED ENV{PRANK_WEB_DEPS_PREFIX})
  execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../tools/web-deps"
                  OUTPUT_VARIABLE _prank_web_deps RESULT_VARIABLE _prank_web_deps_status
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _prank_web_deps_status EQUAL 0)
    message(FATAL_ERROR "tools/web-deps failed (see its lines above)")
  endif()
  string(REGEX REPLACE ".*\n" "" _prank_web_deps "${_prank_web_deps}")
  # The toolchain file is read again by every try_compile: the prefix is looked up once.
  set(ENV{PRANK_WEB_DEPS_PREFIX} "${_prank_web_deps}")
endif()
set(PRANK_WEB_DEPS_PREFIX "$ENV{PRANK_WEB_DEPS_PREFIX}")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH "${PRANK_WEB_DEPS_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${PRANK_WEB_DEPS_PREFIX}")
# emscripten's link step runs JavaScript tools that find their modules (acorn) in Debian's folder.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
