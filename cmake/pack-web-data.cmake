# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Packs the page's data (cmake -P, from the browser build's `site`):
#
#   cmake -DPACKAGER=.../file_packager.py -DDATA_ROOT=DIR -DMOUNT=/path -DOUT=DIR -P pack-web-data.cmake
#
# writes OUT/tessel.data and OUT/tessel-data.js. The packager names each
# package with a UUID drawn at random (its "package_uuid", a key for caching
# the package in the browser, which the page does not ask for), so two builds
# of the same commit gave two different tessel-data.js, and the release was
# not the same bytes twice. The UUID here is made from the package's own
# bytes instead: the same data, the same name; other data, another name, as
# a cache key wants.
foreach(var PACKAGER DATA_ROOT MOUNT OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "pack-web-data.cmake: -D${var}=... is missing")
  endif()
endforeach()

execute_process(
  COMMAND python3 "${PACKAGER}" tessel.data --preload "${DATA_ROOT}@${MOUNT}" --js-output=tessel-data.js
  WORKING_DIRECTORY "${OUT}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pack-web-data.cmake: the file packager failed (${status})")
endif()

file(SHA256 "${OUT}/tessel.data" digest)
string(SUBSTRING "${digest}" 0 8 a)
string(SUBSTRING "${digest}" 8 4 b)
string(SUBSTRING "${digest}" 12 4 c)
string(SUBSTRING "${digest}" 16 4 d)
string(SUBSTRING "${digest}" 20 12 e)
set(uuid "${a}-${b}-${c}-${d}-${e}")

file(READ "${OUT}/tessel-data.js" script)
set(hex "[0-9a-fA-F]")
set(drawn "${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}-${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}${hex}")
string(REGEX REPLACE "([\"']package_uuid[\"'] *: *[\"'])${drawn}([\"'])" "\\1${uuid}\\2" named "${script}")
if(script MATCHES "package_uuid" AND named STREQUAL script)
  # The packager writes its UUID some other way now: better a failed build
  # than a release that differs from build to build again.
  message(FATAL_ERROR "pack-web-data.cmake: no package_uuid of the known form in tessel-data.js")
endif()
file(WRITE "${OUT}/tessel-data.js" "${named}")
