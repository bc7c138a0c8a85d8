# How the game is installed (cmake --install BUILD --prefix P) and packaged (cpack -G DEB in the
# release build): the program in bin/, its data in share/prankster/, the launcher entry, the icons
# and the AppStream metadata where the freedesktop specifications look for them.
set(PRANK_DATA_DESTINATION "${CMAKE_INSTALL_DATADIR}/prankster")

install(TARGETS prankster RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Whole folders, so scenes, prefabs, rigs, models and licences added later go along unlisted.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${PRANK_DATA_DESTINATION}")

# The two fonts the game draws with. A system install (prefix /usr, as the Debian package has)
# links to the font packages' files, which the package depends on; any other prefix gets copies,
# so the folder can be moved to a machine without them.
find_file(PRANK_TEXT_FONT_FILE DejaVuSans-Bold.ttf
          PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts NO_DEFAULT_PATH REQUIRED)
find_file(PRANK_EMOJI_FONT_FILE NotoColorEmoji.ttf
          PATHS /usr/share/fonts/truetype/noto /usr/share/fonts NO_DEFAULT_PATH REQUIRED)
install(CODE "
  set(PRANK_FONT_FILES \"${PRANK_TEXT_FONT_FILE};${PRANK_EMOJI_FONT_FILE}\")
  set(PRANK_FONT_DESTINATION \"${PRANK_DATA_DESTINATION}/fonts\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/install_fonts.cmake\")")

# Launcher entry and AppStream metadata, named by the application's id.
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${PRANK_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${PRANK_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The icon: drawn as an SVG (dist/icons/prankster.svg, the prankster's head in its cap), installed
# as it is and as PNGs at the hicolor theme's usual sizes, rendered from it when the game is built.
set(PRANK_ICON_SOURCE "${CMAKE_CURRENT_LIST_DIR}/icons/prankster.svg")
set(PRANK_ICON_SIZES 16 22 24 32 48 64 128 256 512)
find_program(PRANK_RSVG_CONVERT rsvg-convert REQUIRED)
set(_icon_pngs)
foreach(_size IN LISTS PRANK_ICON_SIZES)
  set(_png "${CMAKE_BINARY_DIR}/icons/${_size}x${_size}/prankster.png")
  add_custom_command(
    OUTPUT "${_png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${_size}x${_size}"
    COMMAND "${PRANK_RSVG_CONVERT}" --width ${_size} --height ${_size} --output "${_png}"
            "${PRANK_ICON_SOURCE}"
    DEPENDS "${PRANK_ICON_SOURCE}"
    COMMENT "Rendering the ${_size}x${_size} icon")
  list(APPEND _icon_pngs "${_png}")
  install(FILES "${_png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps")
endforeach()
add_custom_target(prankster_icons ALL DEPENDS ${_icon_pngs})
install(FILES "${PRANK_ICON_SOURCE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

# Text files compressed as Debian keeps them (-n: no name or time inside, the same bytes each
# build): prank_gzipped(SOURCE OUTPUT TARGET) makes OUTPUT from SOURCE in every build.
find_program(PRANK_GZIP gzip REQUIRED)
function(prank_gzipped source output target)
  get_filename_component(_dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
    COMMAND "${PRANK_GZIP}" -9nc "${source}" > "${output}"
    DEPENDS "${source}"
    COMMENT "Compressing ${source}")
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()

# The man page, and the package's documents: its copyright and its changelog.
prank_gzipped("${CMAKE_CURRENT_LIST_DIR}/prankster.6" "${CMAKE_BINARY_DIR}/man/prankster.6.gz"
              prankster_man)
install(FILES "${CMAKE_BINARY_DIR}/man/prankster.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
prank_gzipped("${CMAKE_CURRENT_LIST_DIR}/changelog" "${CMAKE_BINARY_DIR}/doc/changelog.gz"
              prankster_changelog)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/copyright" "${CMAKE_BINARY_DIR}/doc/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/prankster")

include("${CMAKE_CURRENT_LIST_DIR}/package.cmake")
