# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

# Configures the probe project afresh in BINARY_DIR with SETTING (a cache entry, or empty) and
# checks the outcome: EXPECT_FAILURE says whether configuring must stop, and the output must
# match EXPECTED.
file(REMOVE_RECURSE "${BINARY_DIR}")
set(args -S "${PROBE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${CXX}")
if(SETTING)
    list(APPEND args "${SETTING}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
if(EXPECT_FAILURE AND rc EQUAL 0)
    message(FATAL_ERROR "configuring with ${SETTING} went through:\n${out}")
elseif(NOT EXPECT_FAILURE AND NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring failed (${rc}):\n${out}")
endif()
# The message is wrapped at whatever width CMake chose: compare with single blanks.
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
if(NOT flat MATCHES "${EXPECTED}")
    message(FATAL_ERROR "the output does not match \"${EXPECTED}\":\n${out}")
endif()
message(STATUS "as expected: ${EXPECTED}")
