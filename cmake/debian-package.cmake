# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# The Debian package: `cpack -G DEB` in a build folder (tools/make-deb.sh
# builds one with Debian's hardening flags first). It holds what
# `cmake --install` puts under /usr; its dependencies are the libraries the
# program links, as dpkg-shlibdeps finds them, and libsdl1.2-compat, which
# the launcher starts the game on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tessel developers")
set(CPACK_PACKAGE_CONTACT "${TESSEL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: collect the black squares, dodge the red ones")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Tessel is a small single-screen arcade game. You steer a small black
square around a white screen, collect the black squares that fly in from
the edges and must not touch the red ones. Power-ups change your score,
your size, the speed of the squares or the rules for a few seconds; two
players can share one keyboard or gamepad.
.
Around play there are highscore tables with name entry, options for
movement speeds and audio, and a music player that plays your own MP3 and
Ogg Vorbis files behind every screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TESSEL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl1.2-compat")
# The first start asks it for the player's music folder.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
