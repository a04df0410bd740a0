# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# What `cmake --install` puts where: GNUInstallDirs folders under
# CMAKE_INSTALL_PREFIX (and DESTDIR), so the tree can be moved whole:
#
#   games/tessel                       starts the game on libsdl1.2-compat
#                                      (TESSEL_SDL=classic: the classic SDL 1.2)
#   libexec/tessel/tessel              the program; it finds its data from here
#   share/games/tessel/                the data, never written
#   share/applications/ID.desktop      the desktop's menu entry
#   share/icons/hicolor/NxN/apps/ID.png
#   share/metainfo/ID.metainfo.xml     for software centres
#   share/man/man6/tessel.6.gz
#   share/doc/tessel/                  copyright and changelog
#
# The handheld's bundle is an install component of its own, left out of the
# above: `cmake --install BUILD --component handheld --prefix FOLDER` (see
# tools/make-handheld-bundle.sh).

# The project's home page, and the reverse-DNS name the desktop knows it by
# (desktop entry, icon and metadata are named after it).
set(TESSEL_HOMEPAGE "https://tessel.example.org")
set(TESSEL_APP_ID "org.example.tessel")
set(TESSEL_MAINTAINER "The Tessel developers <tessel@example.org>")

set(TESSEL_DIST "${CMAKE_BINARY_DIR}/dist")
# A program's path as the Exec key of a desktop entry must hold it: quoted
# when it has a space or another character the Desktop Entry rules reserve
# (with ", `, $ and \ escaped inside the quotes), % doubled, and then every
# backslash doubled, the escape of any string value.
function(tessel_desktop_exec out path)
  set(value "${path}")
  string(REGEX MATCH "[ \t\"'\\\\><~|&;$*?#()`]" reserved "${value}")
  if(NOT reserved STREQUAL "")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "`" "\\`" value "${value}")
    string(REPLACE "$" "\\$" value "${value}")
    set(value "\"${value}\"")
  endif()
  string(REPLACE "%" "%%" value "${value}")
  string(REPLACE "\\" "\\\\" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The desktop finds the launcher on PATH where the system keeps games; from
# any other prefix the entry names it whole.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$" AND TESSEL_LAUNCHER_DIR STREQUAL "games")
  set(TESSEL_EXEC tessel)
else()
  tessel_desktop_exec(TESSEL_EXEC "${CMAKE_INSTALL_PREFIX}/${TESSEL_LAUNCHER_DIR}/tessel")
endif()

# The launcher, for the install and for the play command in the build tree.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(TESSEL_COMPAT_DIR "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/sdl12-compat")
else()
  set(TESSEL_COMPAT_DIR "/usr/lib/sdl12-compat")
endif()
file(RELATIVE_PATH TESSEL_LAUNCHER_TO_PROGRAM "${CMAKE_INSTALL_PREFIX}/${TESSEL_LAUNCHER_DIR}"
     "${CMAKE_INSTALL_PREFIX}/${TESSEL_PROGRAM_DIR}/tessel")
configure_file(dist/launcher.sh.in "${TESSEL_DIST}/tessel" @ONLY)
set(TESSEL_LAUNCHER_TO_PROGRAM tessel)
configure_file(dist/launcher.sh.in "${CMAKE_BINARY_DIR}/tessel-launcher" @ONLY)

configure_file(dist/tessel.desktop.in "${TESSEL_DIST}/${TESSEL_APP_ID}.desktop" @ONLY)
configure_file(dist/tessel.metainfo.xml.in "${TESSEL_DIST}/${TESSEL_APP_ID}.metainfo.xml" @ONLY)
configure_file(dist/tessel.6.in "${TESSEL_DIST}/tessel.6" @ONLY)
configure_file(dist/handheld/INSTALL.txt.in "${TESSEL_DIST}/INSTALL.txt" @ONLY)
execute_process(COMMAND date -u -R -d "${TESSEL_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE TESSEL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(dist/changelog.in "${TESSEL_DIST}/changelog" @ONLY)
# Compressed as Debian wants them, without a name or time in the header, so
# the same sources give the same bytes.
foreach(page tessel.6 changelog)
  execute_process(COMMAND gzip -9 -n -c INPUT_FILE "${TESSEL_DIST}/${page}"
                  OUTPUT_FILE "${TESSEL_DIST}/${page}.gz")
endforeach()

install(TARGETS tessel RUNTIME DESTINATION "${TESSEL_PROGRAM_DIR}")
install(PROGRAMS "${TESSEL_DIST}/tessel" DESTINATION "${TESSEL_LAUNCHER_DIR}")

# Only what the game ships: saves a checkout's tessel/ may hold stay behind.
set(TESSEL_SHIPPED_DATA
  FILES_MATCHING PATTERN "*.png" PATTERN "*.wav" PATTERN "*.mp3" PATTERN "*.ogg"
  PATTERN "*.ttf" PATTERN "fonts-LICENSE-*.txt" PATTERN "demo.txt")
install(DIRECTORY tessel/ DESTINATION "${TESSEL_DATA_DIR}" ${TESSEL_SHIPPED_DATA})

install(FILES "${TESSEL_DIST}/${TESSEL_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
foreach(size 16 24 32 48 64 128 256)
  install(FILES dist/icons/${size}/tessel.png
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${TESSEL_APP_ID}.png")
endforeach()
install(FILES "${TESSEL_DIST}/${TESSEL_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${TESSEL_DIST}/tessel.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES dist/copyright "${TESSEL_DIST}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The handheld's bundle: the program as tessel.gpe beside its data folder,
# as the handheld's menu starts it, with the menu's icon, how to install and
# the licence.
install(PROGRAMS $<TARGET_FILE:tessel> DESTINATION . RENAME tessel.gpe
        COMPONENT handheld EXCLUDE_FROM_ALL)
install(DIRECTORY tessel/ DESTINATION tessel COMPONENT handheld EXCLUDE_FROM_ALL
        ${TESSEL_SHIPPED_DATA})
install(FILES dist/icons/32/tessel.png "${TESSEL_DIST}/INSTALL.txt" DESTINATION .
        COMPONENT handheld EXCLUDE_FROM_ALL)
# The licence goes with every copy; the fonts' own lie beside them in tessel/.
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT handheld EXCLUDE_FROM_ALL)
