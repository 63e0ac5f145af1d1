# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

# Compiles SOURCE with CXX and FLAGS (a ;-list) and passes when the compiler refuses it with a
# message matching EXPECTED.
execute_process(COMMAND "${CXX}" -std=c++17 -fPIC -fsyntax-only ${FLAGS} "${SOURCE}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
    message(FATAL_ERROR "${SOURCE} compiled, but must not")
endif()
if(NOT out MATCHES "${EXPECTED}")
    message(FATAL_ERROR "${SOURCE} failed without the expected message \"${EXPECTED}\":\n${out}")
endif()
message(STATUS "refused as expected")
