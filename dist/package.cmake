# The Debian package, made by `cpack -G DEB` in the release build (build/release). Its version is
# the project's, which `prankster --version` prints; its library dependencies come from
# dpkg-shlibdeps on the installed program, and the libraries and fonts it opens at run time without
# linking them are listed here.
set(CPACK_PACKAGE_NAME "prankster")
set(CPACK_PACKAGE_VENDOR "The Prankster developers")
set(PRANK_PACKAGE_MAINTAINER "The Prankster developers <prankster@localhost>"
    CACHE STRING "The Debian package's Maintainer field: a name and a mail address")
set(CPACK_PACKAGE_CONTACT "${PRANK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D stealth-prank game")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "prankster")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Walk the prankster through a room while the victim patrols with a cone of\nvision: collect the level's items, place the last one where it belongs while\nthe victim looks away, walk into the finish zone and watch the prank.\n\nEleven levels; touch, mouse, keyboard and game controllers.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time: OpenGL and EGL through libepoxy, and the two fonts (linked from
# /usr/share/prankster/fonts).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core, fonts-noto-color-emoji")

include(CPack)
