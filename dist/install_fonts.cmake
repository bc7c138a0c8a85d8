# Run at install time (from dist/install.cmake): puts PRANK_FONT_FILES into PRANK_FONT_DESTINATION
# under the install prefix, as links where the prefix is /usr (relative ones, as Debian keeps links
# inside /usr), else as copies.
set(_dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PRANK_FONT_DESTINATION}")
file(MAKE_DIRECTORY "${_dir}")
foreach(_font IN LISTS PRANK_FONT_FILES)
  get_filename_component(_name "${_font}" NAME)
  file(REMOVE "${_dir}/${_name}")
  if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    file(RELATIVE_PATH _target "${CMAKE_INSTALL_PREFIX}/${PRANK_FONT_DESTINATION}" "${_font}")
    message(STATUS "Installing: ${_dir}/${_name} -> ${_target}")
    file(CREATE_LINK "${_target}" "${_dir}/${_name}" SYMBOLIC)
  else()
    message(STATUS "Installing: ${_dir}/${_name}")
    file(COPY_FILE "${_font}" "${_dir}/${_name}")
  endif()
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_dir}/${_name}")
endforeach()
