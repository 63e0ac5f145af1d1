# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

zpk_add_fuzzer(fuzz_catalogue LIBS zpk_i18n_static)
