// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

#ifndef SANITIZEROPTIONS_H
#define SANITIZEROPTIONS_H

// Under AddressSanitizer, freed memory is overwritten here: a read of a destroyed object inside
// Qt, which is not instrumented, then fails at once instead of finding the old bytes intact.
// Options given in ASAN_OPTIONS still come on top.
#if defined(__SANITIZE_ADDRESS__)
#define ZPK_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZPK_TEST_ASAN 1
#endif
#endif

#ifdef ZPK_TEST_ASAN
extern "C" __attribute__((visibility("default"), used)) const char *__asan_default_options()
{
    return "max_free_fill_size=1048576:free_fill_byte=170";
}
#endif

#endif
