# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

# A corpus replay with frame 150's controls changed to none: the program must
# stop there, say so and end with status 1.
file(READ "${REPLAY}" text)
string(REGEX REPLACE "\n150 p [^ ]+ " "\n150 p - " changed "${text}")
if(changed STREQUAL text)
  message(FATAL_ERROR "frame 150 of ${REPLAY} was not changed")
endif()
file(WRITE "${SCRATCH}/changed-replay.txt" "${changed}")
execute_process(COMMAND ${EMULATOR} ${TESSEL} --verify-replay "${SCRATCH}/changed-replay.txt"
  RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT status EQUAL 1 OR NOT errors MATCHES "the game differs at frame 150:")
  message(FATAL_ERROR "status ${status}, said: ${errors}")
endif()
