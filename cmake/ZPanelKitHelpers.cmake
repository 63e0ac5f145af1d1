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

# Headers that are installed: every *.h of a folder except private ones (*_p.h).
# The folders are collected for the API reference (docs/api).
function(zpk_public_headers out dir)
    file(GLOB hdrs CONFIGURE_DEPENDS "${dir}/*.h")
    list(FILTER hdrs EXCLUDE REGEX "_p\\.h$")
    set(${out} ${hdrs} PARENT_SCOPE)
    if(hdrs)
        set_property(GLOBAL APPEND PROPERTY ZPK_PUBLIC_HEADER_DIRS "${dir}")
    endif()
endfunction()

# A companion library under libs/<folder>: every .cpp/.h of the folder, one shared library
# ZPanelKit6<Name>, alias ZPanelKit6::<Name>, export header zpanelkit_<folder>_export.h with the
# macro <BASE>_EXPORT for the public classes. Only the public classes are exported; tests and
# fuzzers that drive internal classes link the static library zpk_<folder>_static, made of the
# same objects (built only when something links it).
# PUBLIC_LINKS are what the public headers need, PRIVATE_LINKS what only the sources use.
function(zpk_add_companion name)
    cmake_parse_arguments(A "" "EXPORT_BASE" "PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    set(target ZPanelKit6${name})
    set(objects zpk_${folder}_objects)
    add_library(${objects} OBJECT ${srcs} ${hdrs})
    set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    set(export_file "${CMAKE_CURRENT_BINARY_DIR}/zpanelkit_${folder}_export.h")
    string(REPLACE "@BASE_NAME@" "${A_EXPORT_BASE}" zpk_custom "${zpk_tests_export_content}")
    generate_export_header(${objects} BASE_NAME ${A_EXPORT_BASE} EXPORT_FILE_NAME "${export_file}"
        CUSTOM_CONTENT_FROM_VARIABLE zpk_custom)
    set(includes $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>)
    target_include_directories(${objects} PUBLIC ${includes})
    # generate_export_header keys the export on <target>_EXPORTS, which CMake defines only for
    # the shared library's own sources: the objects are those sources.
    target_compile_definitions(${objects} PRIVATE ${objects}_EXPORTS ${ZPK_LIBRARY_DEFINITIONS}
        ZPK_INSTALL_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}"
        ZPK_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}")
    target_link_libraries(${objects} PUBLIC ${A_PUBLIC_LINKS} PRIVATE ${A_PRIVATE_LINKS})
    zpk_apply_warnings(${objects})

    add_library(${target} SHARED $<TARGET_OBJECTS:${objects}>)
    add_library(ZPanelKit6::${name} ALIAS ${target})
    target_include_directories(${target} PUBLIC ${includes}
        $<INSTALL_INTERFACE:${ZPK_INCLUDE_INSTALL_DIR}>)
    target_link_libraries(${target} PUBLIC ${A_PUBLIC_LINKS} PRIVATE ${A_PRIVATE_LINKS})
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION}
        SOVERSION ${PROJECT_VERSION_MAJOR} EXPORT_NAME ${name})

    add_library(zpk_${folder}_static STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${objects}>)
    target_include_directories(zpk_${folder}_static PUBLIC ${includes})
    target_link_libraries(zpk_${folder}_static PUBLIC ${A_PUBLIC_LINKS} ${A_PRIVATE_LINKS})

    zpk_public_headers(pub "${CMAKE_CURRENT_SOURCE_DIR}")
    install(TARGETS ${target} EXPORT ZPanelKit6Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${pub} "${export_file}" DESTINATION ${ZPK_INCLUDE_INSTALL_DIR})
endfunction()

# Internal classes are never exported; the macro stays so that internal headers can keep
# marking what tests reach (through the static libraries).
set(zpk_tests_export_content "
#ifndef @BASE_NAME@_TESTS_EXPORT
#  define @BASE_NAME@_TESTS_EXPORT
#endif
")

# A subsystem of the library under src/<folder>: every .cpp/.h of the folder compiled into the
# object library zpk_<folder>_objects, which the shared library ZPanelKit6 collects. Each
# subsystem names what it uses, and sees the headers of nothing else:
#   zpk_add_subsystem(DEPENDS settingsbinding help hostinterfaces   # other subsystems
#                     COMPANIONS Config WidgetsAddons               # companion libraries
#                     PRIVATE_LINKS Qt6::GuiPrivate)                # anything else, sources only
# Tests link the static library zpk_<folder> (built only when something links it), which
# brings the subsystems it depends on, so they reach internal classes too.
function(zpk_add_subsystem)
    cmake_parse_arguments(A "" "" "DEPENDS;COMPANIONS;PRIVATE_LINKS" ${ARGN})
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(NOT srcs)
        return()
    endif()
    set(objects zpk_${folder}_objects)
    set(companions "")
    foreach(c IN LISTS A_COMPANIONS)
        list(APPEND companions ZPanelKit6::${c})
    endforeach()
    set(dep_objects "")
    set(dep_statics "")
    foreach(dep IN LISTS A_DEPENDS)
        list(APPEND dep_objects zpk_${dep}_objects)
        list(APPEND dep_statics zpk_${dep})
    endforeach()
    add_library(${objects} OBJECT ${srcs} ${hdrs})
    set_target_properties(${objects} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${objects} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}"
        "${ZPK_EXPORT_HEADER_DIR}")
    target_compile_definitions(${objects} PRIVATE ZPanelKit6_EXPORTS ${ZPK_LIBRARY_DEFINITIONS}
        ZPK_INSTALL_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}"
        ZPK_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}")
    # Linking other object libraries brings their include folders and links, not their objects.
    target_link_libraries(${objects} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${companions}
        ${dep_objects} PRIVATE ${A_PRIVATE_LINKS})
    zpk_apply_warnings(${objects})
    set_property(GLOBAL APPEND PROPERTY ZPK_SUBSYSTEM_TARGETS ${objects})
    set_property(GLOBAL APPEND PROPERTY ZPK_SUBSYSTEM_PRIVATE_LINKS ${A_PRIVATE_LINKS})

    add_library(zpk_${folder} STATIC EXCLUDE_FROM_ALL $<TARGET_OBJECTS:${objects}>)
    target_include_directories(zpk_${folder} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}"
        "${ZPK_EXPORT_HEADER_DIR}")
    target_link_libraries(zpk_${folder} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${companions}
        ${dep_statics} ${A_PRIVATE_LINKS})

    zpk_public_headers(pub "${CMAKE_CURRENT_SOURCE_DIR}")
    install(FILES ${pub} DESTINATION ${ZPK_INCLUDE_INSTALL_DIR})
endfunction()

# A QtTest executable registered with CTest. Each test runs offscreen with its own temporary
# XDG directories (see tests/common/ztestenvironment.cpp).
function(zpk_add_test name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    # A listed source that is missing builds as a program that fails, naming it, when run, so
    # the tree still configures; a new file in the folder re-runs the configuration.
    file(GLOB zpk_watch CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    set(sources "")
    foreach(src IN LISTS A_SOURCES)
        set(abs "${src}")
        if(NOT IS_ABSOLUTE "${abs}")
            set(abs "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        if(EXISTS "${abs}" OR NOT src MATCHES "\\.cpp$")
            list(APPEND sources "${src}")
        else()
            message(STATUS "${name}: ${src} does not exist yet")
            set(standin "${CMAKE_CURRENT_BINARY_DIR}/${name}_missing.cpp")
            file(WRITE "${standin}" "#include <cstdio>\nint main() { std::fputs(\"${src} is missing\\n\", stderr); return 1; }\n")
            set(sources "${standin}")
            break()
        endif()
    endforeach()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE Qt6::Test zpk_testenvironment ${A_LIBS})
    target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS ZPK_BUILD_TESTING
        ZPK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    zpk_apply_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;ZI18N_LOCALEDIRS=${ZPK_BUILD_LOCALEDIR}" TIMEOUT 300)
    # A test that makes a QApplication is a GUI test: the test command runs those a second time
    # on a real X server (ctest -L gui with ZPK_TEST_PLATFORM=xcb).
    foreach(src IN LISTS sources)
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        if(src MATCHES "\\.cpp$" AND EXISTS "${src}")
            file(READ "${src}" text)
            if(text MATCHES "QTEST_MAIN\\(|QApplication [a-z]+\\(")
                set_property(TEST ${name} APPEND PROPERTY LABELS gui)
                break()
            endif()
        endif()
    endforeach()
endfunction()
