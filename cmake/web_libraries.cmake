# The browser build's libraries, under the names the desktop build finds them by: SDL2,
# SDL2_mixer, FreeType, libpng and Bullet built by tools/web-deps into PRANK_WEB_DEPS_PREFIX;
# WebGL2 stands where libepoxy does; glm and nlohmann-json are Debian's headers.
set(_prefix "${PRANK_WEB_DEPS_PREFIX}")
function(prank_web_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBS;INCLUDES;OPTIONS")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(_libs "")
  foreach(_lib IN LISTS arg_LIBS)
    if(NOT EXISTS "${_prefix}/lib/${_lib}")
      message(FATAL_ERROR "${_prefix}/lib/${_lib} is missing: rerun tools/web-deps")
    endif()
    list(APPEND _libs "${_prefix}/lib/${_lib}")
  endforeach()
  set(_includes "")
  foreach(_dir IN LISTS arg_INCLUDES)
    list(APPEND _includes "${_prefix}/include/${_dir}")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${_libs}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${_includes}")
  if(arg_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${arg_OPTIONS}")
  endif()
endfunction()

prank_web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES SDL2)
prank_web_library(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a INCLUDES SDL2)
prank_web_library(PkgConfig::LIBPNG LIBS libpng16.a libz.a INCLUDES "" libpng16)
prank_web_library(PkgConfig::FREETYPE LIBS libfreetype.a libpng16.a libz.a INCLUDES freetype2)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)  # WebGL2 comes with the page
set(BULLET_INCLUDE_DIRS "${_prefix}/include/bullet")
set(BULLET_LIBRARIES
  "${_prefix}/lib/libBulletDynamics.a" "${_prefix}/lib/libBulletCollision.a"
  "${_prefix}/lib/libLinearMath.a")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # single-threaded in the browser

# Debian's header-only packages (glm, nlohmann-json, tinygltf), copied beside the build:
# /usr/include itself holds the desktop's C library headers, which must not shadow emscripten's.
file(COPY /usr/include/glm /usr/include/nlohmann /usr/include/tiny_gltf.h
     DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
                      INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/web-include")
