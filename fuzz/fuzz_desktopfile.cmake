# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

zpk_add_fuzzer(fuzz_desktopfile LIBS ZPanelKit6::Config)
