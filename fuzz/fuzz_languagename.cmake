# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

zpk_add_fuzzer(fuzz_languagename LIBS zpk_language zpk_hostinterfaces)
