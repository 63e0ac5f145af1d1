# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

# The POSIX calls the libraries rely on. ZPanelKit runs on Linux and other POSIX systems; where
# one of these is missing, configuring stops here with a message that names it, rather than
# later with a compile or link error.
#
# Each result is cached (ZPK_HAVE_...), so a result can also be given on the command line.

include(CheckSymbolExists)

set(zpk_platform_missing "")

# Records what is missing: ${what} (for the message) when ${var} is false.
macro(zpk_platform_require var what)
    if(NOT ${var})
        list(APPEND zpk_platform_missing "${what}")
    endif()
endmacro()

# The configuration store locks its files with fcntl() record locks (open-file-description
# locks where the kernel has them, flock() otherwise).
check_symbol_exists(fcntl "fcntl.h" ZPK_HAVE_FCNTL)
check_symbol_exists(F_SETLK "fcntl.h" ZPK_HAVE_F_SETLK)
check_symbol_exists(flock "sys/file.h" ZPK_HAVE_FLOCK)
if(ZPK_HAVE_FCNTL AND ZPK_HAVE_F_SETLK AND ZPK_HAVE_FLOCK)
    set(zpk_have_file_locks ON)
else()
    set(zpk_have_file_locks OFF)
endif()
zpk_platform_require(zpk_have_file_locks
    "file locks: fcntl() with F_SETLK in <fcntl.h> and flock() in <sys/file.h>")

# The libraries find the data installed beside them through dladdr().
set(CMAKE_REQUIRED_DEFINITIONS -D_GNU_SOURCE)
set(CMAKE_REQUIRED_LIBRARIES ${CMAKE_DL_LIBS})
check_symbol_exists(dladdr "dlfcn.h" ZPK_HAVE_DLADDR)
unset(CMAKE_REQUIRED_DEFINITIONS)
unset(CMAKE_REQUIRED_LIBRARIES)
zpk_platform_require(ZPK_HAVE_DLADDR "dladdr() in <dlfcn.h>")

# The codecs convert with iconv.
find_package(Iconv QUIET)
if(Iconv_FOUND)
    set(CMAKE_REQUIRED_INCLUDES ${Iconv_INCLUDE_DIRS})
    set(CMAKE_REQUIRED_LIBRARIES ${Iconv_LIBRARIES})
    check_symbol_exists(iconv_open "iconv.h" ZPK_HAVE_ICONV)
    unset(CMAKE_REQUIRED_INCLUDES)
    unset(CMAKE_REQUIRED_LIBRARIES)
else()
    set(ZPK_HAVE_ICONV OFF CACHE INTERNAL "")
endif()
zpk_platform_require(ZPK_HAVE_ICONV "iconv: iconv_open() in <iconv.h>")

# Translations go through GNU gettext's domain functions.
find_package(Intl QUIET)
if(Intl_FOUND)
    set(CMAKE_REQUIRED_INCLUDES ${Intl_INCLUDE_DIRS})
    set(CMAKE_REQUIRED_LIBRARIES ${Intl_LIBRARIES})
    check_symbol_exists(dngettext "libintl.h" ZPK_HAVE_DNGETTEXT)
    check_symbol_exists(bind_textdomain_codeset "libintl.h" ZPK_HAVE_BIND_TEXTDOMAIN_CODESET)
    unset(CMAKE_REQUIRED_INCLUDES)
    unset(CMAKE_REQUIRED_LIBRARIES)
endif()
if(Intl_FOUND AND ZPK_HAVE_DNGETTEXT AND ZPK_HAVE_BIND_TEXTDOMAIN_CODESET)
    set(zpk_have_gettext ON)
else()
    set(zpk_have_gettext OFF)
endif()
zpk_platform_require(zpk_have_gettext
    "GNU gettext: dngettext() and bind_textdomain_codeset() in <libintl.h>")

if(zpk_platform_missing)
    list(JOIN zpk_platform_missing "\n  - " zpk_platform_list)
    message(FATAL_ERROR "ZPanelKit runs on Linux and other POSIX systems; this system lacks:\n"
        "  - ${zpk_platform_list}\n"
        "On Debian and its derivatives these come with libc6-dev and gettext.")
endif()
