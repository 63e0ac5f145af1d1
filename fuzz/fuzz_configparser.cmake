# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

zpk_add_fuzzer(fuzz_configparser LIBS zpk_config_static)
target_include_directories(fuzz_configparser PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/../libs/config")
