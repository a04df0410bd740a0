# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# The browser build, included by CMakeLists.txt under cmake/web-toolchain.cmake
# (tools/make-web.sh configures it). The game's sources are the desktop's but
# for the few files that differ in a page (*_web.cpp in place of the window,
# the desktop's platform calls and the tag reader), compiled with emcc against
# SDL 1.2, SDL_mixer, FreeType, libogg, Tremor and libmad built here from
# Debian's sources (tools/make-web-sources.sh), so blits, conversions and
# glyphs are the desktop's own code and the music decodes as on the handheld
# (in integers, TESSEL_INTEGER_DECODERS). The part of SDL_image (on
# stb_image), SDL_ttf and SDL_gfx the game uses is in web/sdl/, with SDL's
# drivers for the page. Everything is optimised for size, across files (the
# download is most of a page's start). The target `site` lays out the static folder any web
# server can host: index.html, tessel.js, tessel.wasm, tessel.data and
# tessel-data.js.

# The libraries are C.
enable_language(C)

set(TESSEL_WEB_SOURCES "${PROJECT_SOURCE_DIR}/build-web/sources" CACHE PATH
    "Debian's sources of the libraries, unpacked by tools/make-web-sources.sh")
set(TESSEL_WEB_SITE "${PROJECT_SOURCE_DIR}/build-web/site" CACHE PATH "Where the target site lays the page out")
set(src "${TESSEL_WEB_SOURCES}")
foreach(library libsdl1.2 sdl-mixer1.2 freetype libogg libvorbisidec libmad)
  if(NOT EXISTS "${src}/${library}/.version")
    message(FATAL_ERROR "No ${src}/${library}: run tools/make-web-sources.sh (tools/make-web.sh does)")
  endif()
endforeach()
set(web "${PROJECT_SOURCE_DIR}/web")

# ---- headers, in one folder as the game includes them (<SDL.h>, <SDL_ttf.h>)
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(GLOB sdl_headers "${src}/libsdl1.2/include/*.h")
foreach(header ${sdl_headers})
  get_filename_component(name "${header}" NAME)
  configure_file("${header}" "${web_include}/SDL/${name}" COPYONLY)
endforeach()
configure_file("${web}/sdl/SDL_config.h" "${web_include}/SDL/SDL_config.h" COPYONLY)
configure_file("${src}/sdl-mixer1.2/SDL_mixer.h" "${web_include}/SDL/SDL_mixer.h" COPYONLY)
# The companions' own headers, as Debian's -dev packages install them: the
# functions in web/sdl/ are declared exactly as on the desktop.
foreach(name SDL_image.h SDL_ttf.h SDL_framerate.h SDL_rotozoom.h)
  configure_file("/usr/include/SDL/${name}" "${web_include}/SDL/${name}" COPYONLY)
endforeach()
# libmad's header as its build writes it for a 64-bit machine without
# assembly (the tarball's is for x86).
file(READ "${src}/libmad/mad.h" mad_header)
string(REPLACE "# define FPM_INTEL" "# define FPM_64BIT" mad_header "${mad_header}")
file(CONFIGURE OUTPUT "${web_include}/mad.h" CONTENT "${mad_header}")
# PNG images through stb_image, as Debian's libstb-dev installs it.
configure_file(/usr/include/stb/stb_image.h "${web_include}/stb/stb_image.h" COPYONLY)

add_compile_options(-Oz -flto)
add_link_options(-Oz -flto)

# ---- the libraries, quietly: their warnings are not ours to mend
function(web_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE -w -Wno-return-type)
endfunction()

# FreeType with Debian's options (its patched ftoption.h, less what the game's
# fonts never use: web/freetype/tessel_ftoption.h) and the modules a hinted
# TrueType font needs (web/freetype/freetype/config/ftmodule.h).
set(freetype_files base/ftbase.c base/ftinit.c base/ftsystem.c base/ftdebug.c base/ftbitmap.c
    base/ftglyph.c truetype/truetype.c sfnt/sfnt.c smooth/smooth.c)
list(TRANSFORM freetype_files PREPEND "${src}/freetype/src/")
web_library(web_freetype ${freetype_files})
target_compile_definitions(web_freetype PRIVATE FT2_BUILD_LIBRARY
                           PUBLIC "FT_CONFIG_OPTIONS_H=<tessel_ftoption.h>")
target_include_directories(web_freetype BEFORE PUBLIC "${web}/freetype" "${src}/freetype/include")

web_library(web_ogg "${src}/libogg/src/bitwise.c" "${src}/libogg/src/framing.c")
target_include_directories(web_ogg PUBLIC "${web}/ogg" "${src}/libogg/include")

# Tremor, with its headers where Debian's libvorbisidec-dev puts them.
foreach(name ivorbiscodec.h ivorbisfile.h config_types.h)
  configure_file("${src}/libvorbisidec/${name}" "${web_include}/tremor/${name}" COPYONLY)
endforeach()
set(tremor_files block.c codebook.c floor0.c floor1.c info.c mapping0.c mdct.c registry.c res012.c
    sharedbook.c synthesis.c vorbisfile.c window.c)
list(TRANSFORM tremor_files PREPEND "${src}/libvorbisidec/")
web_library(web_tremor ${tremor_files})
target_include_directories(web_tremor PUBLIC "${web_include}" PRIVATE "${src}/libvorbisidec")
target_link_libraries(web_tremor PUBLIC web_ogg)

set(mad_files bit.c decoder.c fixed.c frame.c huffman.c layer12.c layer3.c stream.c synth.c timer.c version.c)
list(TRANSFORM mad_files PREPEND "${src}/libmad/")
web_library(web_mad ${mad_files})
target_compile_definitions(web_mad PRIVATE FPM_64BIT SIZEOF_INT=4 SIZEOF_LONG=4 SIZEOF_LONG_LONG=8)
target_include_directories(web_mad PUBLIC "${web_include}")

# SDL 1.2: its own surfaces, blitters, events and mixing, with the drivers of
# web/sdl/ for the page (events, timer, sound, gamepads).
set(sdl "${src}/libsdl1.2/src")
file(GLOB sdl_files "${sdl}/*.c" "${sdl}/audio/SDL_audio.c" "${sdl}/audio/SDL_audiocvt.c"
     "${sdl}/audio/SDL_mixer.c" "${sdl}/audio/SDL_wave.c" "${sdl}/cdrom/SDL_cdrom.c"
     "${sdl}/cpuinfo/*.c" "${sdl}/events/*.c" "${sdl}/file/*.c" "${sdl}/joystick/SDL_joystick.c"
     "${sdl}/stdlib/*.c" "${sdl}/thread/SDL_thread.c" "${sdl}/thread/generic/*.c" "${sdl}/timer/SDL_timer.c"
     "${sdl}/video/*.c" "${sdl}/video/dummy/SDL_nullvideo.c" "${sdl}/video/dummy/SDL_nullmouse.c")
web_library(web_sdl ${sdl_files} "${web}/sdl/web_events.c" "${web}/sdl/web_timer.c"
            "${web}/sdl/web_audio.c" "${web}/sdl/web_joystick.c")
target_include_directories(web_sdl PUBLIC "${web_include}/SDL" PRIVATE "${sdl}")

# SDL_mixer mixes; the music is decoded by the game (src/music/) and streamed
# in through Mix_HookMusic, so the mixer's own decoders stay out.
set(mixer_files mixer.c music.c effect_position.c effect_stereoreverse.c effects_internal.c load_aiff.c
    load_voc.c wavestream.c)
list(TRANSFORM mixer_files PREPEND "${src}/sdl-mixer1.2/")
web_library(web_sdl_mixer ${mixer_files})
target_compile_definitions(web_sdl_mixer PRIVATE WAV_MUSIC)
target_link_libraries(web_sdl_mixer PUBLIC web_sdl)

add_library(web_sdl_parts STATIC "${web}/sdl/image_png.c" "${web}/sdl/text_font.c"
            "${web}/sdl/turn_surface.c" "${web}/sdl/frame_pacing.c")
target_compile_options(web_sdl_parts PRIVATE -Wall -Wextra)
target_include_directories(web_sdl_parts PRIVATE "${web_include}")
target_link_libraries(web_sdl_parts PUBLIC web_sdl web_freetype)

# ---- the game
file(GLOB_RECURSE TESSEL_SOURCES CONFIGURE_DEPENDS
  src/core/*.cpp src/store/*.cpp src/music/*.cpp src/game/*.cpp src/screens/*.cpp src/program/*.cpp)
list(FILTER TESSEL_SOURCES EXCLUDE REGEX "/(window|picture_scale|platform_desktop|track_tags_read)\\.cpp$")
add_library(tessel_lib STATIC ${TESSEL_SOURCES})
target_include_directories(tessel_lib PUBLIC src)
target_compile_definitions(tessel_lib PRIVATE TESSEL_INTEGER_DECODERS)
target_link_libraries(tessel_lib PUBLIC web_sdl_mixer web_sdl_parts web_sdl web_tremor web_mad)

# Laid out in the page's memory like an install (core/platform_web.cpp).
set(TESSEL_WEB_PROGRAM_DIR "/usr/libexec/tessel")
set(TESSEL_WEB_DATA_DIR "/usr/share/games/tessel")
file(RELATIVE_PATH data_from_program "${TESSEL_WEB_PROGRAM_DIR}" "${TESSEL_WEB_DATA_DIR}")
set_source_files_properties(src/core/data_folders.cpp PROPERTIES
  COMPILE_DEFINITIONS "TESSEL_DATA_FROM_PROGRAM=\"${data_from_program}\"")
set_source_files_properties(src/core/platform_web.cpp PROPERTIES
  COMPILE_DEFINITIONS "TESSEL_WEB_PROGRAM_FOLDER=\"${TESSEL_WEB_PROGRAM_DIR}\"")
set_source_files_properties(src/program/command_line.cpp PROPERTIES
  COMPILE_DEFINITIONS "TESSEL_VERSION=\"${PROJECT_VERSION}\"")

add_executable(tessel src/main.cpp)
set_target_properties(tessel PROPERTIES SUFFIX ".js")
target_link_libraries(tessel PRIVATE tessel_lib)
# ASYNCIFY lets every screen keep its own loop: a frame's wait hands the page
# its turn and comes back. The libraries never wait, and are left as they are
# (web/asyncify-remove.json): a third of the code, which the transformation
# would otherwise grow by half wherever it calls through a pointer. The runtime ends with main (the page then offers to
# play again) and tells the page the status.
target_link_options(tessel PRIVATE
  -sASYNCIFY -sASYNCIFY_IMPORTS=[tessel_page_keep_saves] -sASYNCIFY_STACK_SIZE=65536
  "-sASYNCIFY_REMOVE=@${web}/asyncify-remove.json"
  -sALLOW_MEMORY_GROWTH -sEXIT_RUNTIME -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain] --js-library "${web}/library_tessel.js")
set_property(TARGET tessel APPEND PROPERTY LINK_DEPENDS "${web}/library_tessel.js"
             "${web}/asyncify-remove.json")

# ---- the data, packed for the page: what an install ships
set(data_root "${CMAKE_BINARY_DIR}/data-root")
file(GLOB_RECURSE shipped_data CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/tessel"
  tessel/*.png tessel/*.wav tessel/*.mp3 tessel/*.ogg tessel/*.ttf tessel/fonts-LICENSE-*.txt tessel/demo.txt)
set(staged_data)
foreach(file ${shipped_data})
  add_custom_command(OUTPUT "${data_root}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/tessel/${file}" "${data_root}/${file}"
    DEPENDS "${PROJECT_SOURCE_DIR}/tessel/${file}")
  list(APPEND staged_data "${data_root}/${file}")
endforeach()
add_custom_command(OUTPUT tessel.data tessel-data.js
  COMMAND ${CMAKE_COMMAND} "-DPACKAGER=${TESSEL_EMSCRIPTEN_ROOT}/tools/file_packager.py"
          "-DDATA_ROOT=${data_root}" "-DMOUNT=${TESSEL_WEB_DATA_DIR}" "-DOUT=${CMAKE_CURRENT_BINARY_DIR}"
          -P "${PROJECT_SOURCE_DIR}/cmake/pack-web-data.cmake"
  DEPENDS ${staged_data} "${PROJECT_SOURCE_DIR}/cmake/pack-web-data.cmake"
  COMMENT "Packing the game's data for the page")

# The page's icons (its own, a phone's home screen's) are the project's
# (tools/make_icons.py). tools/make-web.sh adds the licences and the service
# worker, which lists every file of the site.
set(icons "${PROJECT_SOURCE_DIR}/dist/icons")
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${TESSEL_WEB_SITE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${TESSEL_WEB_SITE}/icons"
  COMMAND ${CMAKE_COMMAND} -E copy "${web}/index.html" "${web}/manifest.webmanifest" "$<TARGET_FILE:tessel>"
          "$<TARGET_FILE_DIR:tessel>/tessel.wasm" tessel.data tessel-data.js "${TESSEL_WEB_SITE}"
  COMMAND ${CMAKE_COMMAND} -E copy "${icons}/32/tessel.png" "${TESSEL_WEB_SITE}/icons/tessel-32.png"
  COMMAND ${CMAKE_COMMAND} -E copy "${icons}/192/tessel.png" "${TESSEL_WEB_SITE}/icons/tessel-192.png"
  COMMAND ${CMAKE_COMMAND} -E copy "${icons}/512/tessel.png" "${TESSEL_WEB_SITE}/icons/tessel-512.png"
  DEPENDS tessel tessel.data tessel-data.js "${web}/index.html" "${web}/manifest.webmanifest"
          "${icons}/32/tessel.png" "${icons}/192/tessel.png" "${icons}/512/tessel.png"
  COMMENT "The page in ${TESSEL_WEB_SITE}")
