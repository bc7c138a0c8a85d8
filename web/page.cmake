# The browser's page (preset "web"): prankster.js, prankster.wasm and prankster.data beside
# index.html, page.js and sizes.js in build/web/page, each also packed with brotli (NAME.br). The data holds the assets and the emoji and glyph
# atlases, rendered here from Debian's fonts by prank_bake_atlases (run under node) and kept in a
# folder named by the fonts' content, so a changed font makes new atlases.

add_executable(prank_bake_atlases ${CMAKE_CURRENT_LIST_DIR}/../src/game/bake_atlases.cpp)
target_link_libraries(prank_bake_atlases PRIVATE prank_render)
target_link_options(prank_bake_atlases PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=node -sEXIT_RUNTIME=1)

find_file(PRANK_TEXT_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(PRANK_EMOJI_FONT NotoColorEmoji.ttf PATHS /usr/share/fonts/truetype/noto
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(SHA256 "${PRANK_TEXT_FONT}" _text_hash)
file(SHA256 "${PRANK_EMOJI_FONT}" _emoji_hash)
string(SHA256 _fonts_key "${_text_hash} ${_emoji_hash}")
string(SUBSTRING "${_fonts_key}" 0 16 _fonts_key)
set(PRANK_ATLAS_DIR "${CMAKE_BINARY_DIR}/atlases-${_fonts_key}")
add_custom_command(
  OUTPUT "${PRANK_ATLAS_DIR}/emoji.atlas" "${PRANK_ATLAS_DIR}/glyphs.atlas"
  COMMAND node --no-experimental-fetch $<TARGET_FILE:prank_bake_atlases> "${PRANK_TEXT_FONT}"
          "${PRANK_EMOJI_FONT}" "${PRANK_ATLAS_DIR}"
  DEPENDS prank_bake_atlases
  COMMENT "Rendering the emoji and glyph atlases for the page")
add_custom_target(prank_page_atlases DEPENDS "${PRANK_ATLAS_DIR}/emoji.atlas"
                                             "${PRANK_ATLAS_DIR}/glyphs.atlas")

set(_page "${CMAKE_BINARY_DIR}/page")
add_executable(prankster main.cpp)
target_link_libraries(prankster PRIVATE prank_game prank_window_driver)
target_compile_definitions(prankster PRIVATE PRANK_VERSION="${PROJECT_VERSION}"
                                            PRANK_APP_ID="${PRANK_APP_ID}")
set_target_properties(prankster PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${_page}" SUFFIX ".js")
add_dependencies(prankster prank_page_atlases)
# The page's files: the level assets (without the level designers' notes) and the atlases.
target_link_options(prankster PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"cwrap\",\"FS\",\"IDBFS\",\"UTF8ToString\"]"
  "@${CMAKE_CURRENT_LIST_DIR}/link-flags.rsp"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${PRANK_ATLAS_DIR}@/atlases")
set_property(TARGET prankster APPEND PROPERTY LINK_DEPENDS
             "${PRANK_ATLAS_DIR}/emoji.atlas" "${PRANK_ATLAS_DIR}/glyphs.atlas"
             "${CMAKE_CURRENT_LIST_DIR}/link-flags.rsp")
foreach(_file index.html page.js)
  configure_file("${CMAKE_CURRENT_LIST_DIR}/${_file}" "${_page}/${_file}" COPYONLY)
endforeach()
add_custom_command(TARGET prankster POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DPAGE=${_page} -P ${CMAKE_CURRENT_LIST_DIR}/finish_page.cmake
  COMMENT "Packing the page with brotli")
