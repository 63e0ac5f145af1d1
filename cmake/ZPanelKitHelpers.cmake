# SPDX-FileCopyrightText: 2026 The ZPanelKit developers
# SPDX-License-Identifier: MIT

# Build helpers shared by every target of the project.

function(zpk_apply_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra
        $<$<BOOL:${ZPK_DEVELOPER_BUILD}>:-Werror>)
endfunction()

# What the library's own code is compiled with: no Qt keywords (applications may define
# QT_NO_KEYWORDS), and no implicit conversions between byte arrays and strings.
set(ZPK_LIBRARY_DEFINITIONS QT_NO_KEYWORDS QT_NO_FOREACH QT_USE_QSTRINGBUILDER
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_STRICT_ITERATORS)

if(ZPK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

set(ZPK_INCLUDE_INSTALL_DIR "${CMAKE_INSTALL_INCLUDEDIR}/ZPanelKit6")

# The files a target is built from, named in its folder's CMakeLists.txt. Each is checked
# to exist, so a file that is missing or misspelt stops the configuration.
function(zpk_check_files what)
    foreach(f IN LISTS ARGN)
        if(NOT IS_ABSOLUTE "${f}")
            set(f "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
        endif()
        if(NOT EXISTS "${f}")
            message(FATAL_ERROR "${what}: ${f} does not exist")
        endif()
    endforeach()
endfunction()

# Installed headers are collected per folder for the API reference (docs/api).
function(zpk_install_headers)
    if(ARGN)
        set_property(GLOBAL APPEND PROPERTY ZPK_PUBLIC_HEADER_DIRS "${CMAKE_CURRENT_SOURCE_DIR}")
        install(FILES ${ARGN} DESTINATION ${ZPK_INCLUDE_INSTALL_DIR})
    endif()
endfunction()

# Internal classes that tests or fuzzers drive are marked <BASE>_TESTS_EXPORT. They are
# exported only from a build configured with ZPK_EXPORT_INTERNALS (the test command's builds);
# a default build keeps them hidden, so the installed libraries export their public API alone.
function(zpk_export_content out base)
    if(ZPK_EXPORT_INTERNALS)
        set(value "${base}_EXPORT")
    else()
        set(value "")
    endif()
    set(${out} "
#ifndef ${base}_TESTS_EXPORT
#  define ${base}_TESTS_EXPORT ${value}
#endif
" PARENT_SCOPE)
endfunction()

# A companion library under libs/<folder>, the shared library ZPanelKit6<Name> with the alias
# ZPanelKit6::<Name> and the export header zpanelkit_<folder>_export.h (macro <BASE>_EXPORT):
#   zpk_add_companion(Config EXPORT_BASE ZCONFIG
#       SOURCES zconfig.cpp ...             # compiled
#       HEADERS zconfig.h ...               # installed
#       PRIVATE_HEADERS zconfig_p.h ...     # not installed
#       PUBLIC_LINKS Qt6::Core              # what the installed headers need
#       PRIVATE_LINKS Intl::Intl)           # what only the sources use
function(zpk_add_companion name)
    cmake_parse_arguments(A "" "EXPORT_BASE"
        "SOURCES;HEADERS;PRIVATE_HEADERS;PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(target ZPanelKit6${name})
    zpk_check_files(${target} ${A_SOURCES} ${A_HEADERS} ${A_PRIVATE_HEADERS})
    add_library(${target} SHARED ${A_SOURCES} ${A_HEADERS} ${A_PRIVATE_HEADERS})
    add_library(ZPanelKit6::${name} ALIAS ${target})
    set(export_file "${CMAKE_CURRENT_BINARY_DIR}/zpanelkit_${folder}_export.h")
    zpk_export_content(zpk_custom ${A_EXPORT_BASE})
    generate_export_header(${target} BASE_NAME ${A_EXPORT_BASE} EXPORT_FILE_NAME "${export_file}"
        CUSTOM_CONTENT_FROM_VARIABLE zpk_custom)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>
        $<INSTALL_INTERFACE:${ZPK_INCLUDE_INSTALL_DIR}>)
    target_compile_definitions(${target} PRIVATE ${ZPK_LIBRARY_DEFINITIONS}
        ZPK_INSTALL_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}"
        ZPK_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}")
    target_link_libraries(${target} PUBLIC ${A_PUBLIC_LINKS} PRIVATE ${A_PRIVATE_LINKS})
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR} EXPORT_NAME ${name})
    zpk_apply_warnings(${target})

    install(TARGETS ${target} EXPORT ZPanelKit6Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES "${export_file}" DESTINATION ${ZPK_INCLUDE_INSTALL_DIR})
    zpk_install_headers(${A_HEADERS})
endfunction()

# A subsystem of the library under src/<folder>, compiled into the object library
# zpk_<folder>_objects that the shared library ZPanelKit6 collects. Each subsystem names its
# files and what it uses, and sees the headers of nothing else:
#   zpk_add_subsystem(SOURCES zconfigdialog.cpp ... HEADERS zconfigdialog.h ...
#                     PRIVATE_HEADERS configdialogsearch_p.h ...
#                     DEPENDS settingsbinding help hostinterfaces   # other subsystems
#                     COMPANIONS Config WidgetsAddons               # companion libraries
#                     PRIVATE_LINKS Qt6::GuiPrivate)                # anything else, sources only
function(zpk_add_subsystem)
    cmake_parse_arguments(A "" "" "SOURCES;HEADERS;PRIVATE_HEADERS;DEPENDS;COMPANIONS;PRIVATE_LINKS"
        ${ARGN})
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    set(objects zpk_${folder}_objects)
    zpk_check_files(${objects} ${A_SOURCES} ${A_HEADERS} ${A_PRIVATE_HEADERS})
    set(companions "")
    foreach(c IN LISTS A_COMPANIONS)
        list(APPEND companions ZPanelKit6::${c})
    endforeach()
    set(dep_objects "")
    foreach(dep IN LISTS A_DEPENDS)
        list(APPEND dep_objects zpk_${dep}_objects)
    endforeach()
    add_library(${objects} OBJECT ${A_SOURCES} ${A_HEADERS} ${A_PRIVATE_HEADERS})
    set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${objects} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}"
        "${ZPK_EXPORT_HEADER_DIR}")
    # generate_export_header keys the export on ZPanelKit6_EXPORTS, which CMake defines only
    # for the shared library's own sources: these objects are those sources.
    target_compile_definitions(${objects} PRIVATE ZPanelKit6_EXPORTS ${ZPK_LIBRARY_DEFINITIONS}
        ZPK_INSTALL_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}"
        ZPK_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}")
    # Linking other object libraries brings their include folders and links, not their objects.
    target_link_libraries(${objects} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${companions}
        ${dep_objects} PRIVATE ${A_PRIVATE_LINKS})
    zpk_apply_warnings(${objects})
    set_property(GLOBAL APPEND PROPERTY ZPK_SUBSYSTEM_PRIVATE_LINKS ${A_PRIVATE_LINKS})
    zpk_install_headers(${A_HEADERS})
endfunction()

# A QtTest executable registered with CTest, linking the shipped shared libraries:
#   zpk_add_test(tst_zfoo SOURCES tst_zfoo.cpp LIBS ZPanelKit6::ZPanelKit6 [GUI] [INTERNALS])
# GUI marks a test that shows widgets: the test command runs those again on real display
# servers (ctest -L gui). INTERNALS marks a test that drives internal classes; it is built only
# where the libraries export them (ZPK_EXPORT_INTERNALS). Each test runs offscreen with its
# own temporary XDG directories (see tests/common/ztestenvironment.cpp).
function(zpk_add_test name)
    cmake_parse_arguments(A "GUI;INTERNALS" "" "SOURCES;LIBS" ${ARGN})
    zpk_check_files(${name} ${A_SOURCES})
    if(A_INTERNALS AND NOT ZPK_EXPORT_INTERNALS)
        # Left out, but named: ctest lists it as disabled, and the folder's further settings
        # for it (dependencies, environment) still apply to something.
        message(STATUS "${name} drives internal classes: built with ZPK_EXPORT_INTERNALS=ON only")
        add_custom_target(${name})
        add_test(NAME ${name} COMMAND "${CMAKE_COMMAND}" -E true)
        set_tests_properties(${name} PROPERTIES DISABLED TRUE)
        return()
    endif()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test zpk_testenvironment ${A_LIBS})
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS ZPK_BUILD_TESTING
        ZPK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    zpk_apply_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;ZI18N_LOCALEDIRS=${ZPK_BUILD_LOCALEDIR}" TIMEOUT 300)
    if(A_GUI)
        set_property(TEST ${name} APPEND PROPERTY LABELS gui)
    endif()
endfunction()
