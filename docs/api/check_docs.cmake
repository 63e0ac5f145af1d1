# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

# Builds the API reference and fails when Doxygen warned (undocumented API included).
file(REMOVE "${LOG}")
execute_process(COMMAND "${DOXYGEN}" "${DOXYFILE}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "doxygen failed (${rc})")
endif()
file(READ "${LOG}" warnings)
string(STRIP "${warnings}" warnings)
if(warnings)
    message(FATAL_ERROR "Doxygen warnings:\n${warnings}")
endif()
message(STATUS "API reference built without warnings")
