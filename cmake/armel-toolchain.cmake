# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# Cross build for 32-bit little-endian ARM with Debian's armel cross compiler
# (gcc-arm-linux-gnueabi, g++-arm-linux-gnueabi) against the sysroot that
# tools/make-armel-sysroot.sh unpacks from Debian's armel packages:
#
#   cmake -S . -B build-armel/build -DCMAKE_TOOLCHAIN_FILE=cmake/armel-toolchain.cmake
#
# TESSEL_ARMEL_SYSROOT names another sysroot. Programs built here run on this
# machine through tools/qemu-armel.sh (qemu-user), which CMake and CTest use
# to run the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(TESSEL_ARMEL_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-armel/sysroot"
    CACHE PATH "Folder holding the unpacked armel packages")
get_filename_component(TESSEL_ARMEL_SYSROOT "${TESSEL_ARMEL_SYSROOT}" ABSOLUTE)
# try_compile projects read this file again without the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSEL_ARMEL_SYSROOT)
if(NOT EXISTS "${TESSEL_ARMEL_SYSROOT}/usr/include/SDL/SDL.h")
  message(FATAL_ERROR "No armel sysroot at ${TESSEL_ARMEL_SYSROOT}: run tools/make-armel-sysroot.sh")
endif()

set(CMAKE_C_COMPILER arm-linux-gnueabi-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabi-g++)
set(CMAKE_SYSROOT "${TESSEL_ARMEL_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabi)

# Headers, libraries and packages only from the sysroot; programs (pkg-config)
# from the host.
set(CMAKE_FIND_ROOT_PATH "${TESSEL_ARMEL_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TESSEL_ARMEL_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${TESSEL_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi/pkgconfig:${TESSEL_ARMEL_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# A cross linker does not follow the run paths of the libraries it links
# against (PulseAudio keeps a private library in a folder of its own), so
# every folder the libraries need one another from is named.
set(_armel_libs
    "${TESSEL_ARMEL_SYSROOT}/lib/arm-linux-gnueabi"
    "${TESSEL_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi"
    "${TESSEL_ARMEL_SYSROOT}/usr/lib/arm-linux-gnueabi/pulseaudio")
string(REPLACE ";" ":" _armel_libs "${_armel_libs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_armel_libs}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_armel_libs}")

get_filename_component(_armel_run "${CMAKE_CURRENT_LIST_DIR}/../tools/qemu-armel.sh" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_armel_run};${TESSEL_ARMEL_SYSROOT}")
