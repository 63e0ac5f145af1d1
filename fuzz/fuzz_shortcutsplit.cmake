# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

zpk_add_fuzzer(fuzz_shortcutsplit LIBS zpk_commandbar zpk_hostinterfaces)
