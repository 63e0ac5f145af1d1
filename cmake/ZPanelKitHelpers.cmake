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
function(zpk_public_headers out dir)
    file(GLOB hdrs CONFIGURE_DEPENDS "${dir}/*.h")
    list(FILTER hdrs EXCLUDE REGEX "_p\\.h$")
    set(${out} ${hdrs} PARENT_SCOPE)
endfunction()

# A companion library under libs/<folder>: every .cpp/.h of the folder, one shared library
# ZPanelKit6<Name>, alias ZPanelKit6::<Name>, export header zpanelkit_<folder>_export.h with the macros
# <BASE>_EXPORT (public classes) and <BASE>_TESTS_EXPORT (internal classes tests reach).
function(zpk_add_companion name)
    cmake_parse_arguments(A "" "EXPORT_BASE" "PUBLIC_LINKS;PRIVATE_LINKS" ${ARGN})
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    set(target ZPanelKit6${name})
    if(NOT srcs)
        # Not written yet: an empty interface target, so that dependants still configure.
        add_library(${target} INTERFACE)
        add_library(ZPanelKit6::${name} ALIAS ${target})
        target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>)
        set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
        install(TARGETS ${target} EXPORT ZPanelKit6Targets)
        return()
    endif()
    add_library(${target} SHARED ${srcs} ${hdrs})
    add_library(ZPanelKit6::${name} ALIAS ${target})
    set(export_file "${CMAKE_CURRENT_BINARY_DIR}/zpanelkit_${folder}_export.h")
    string(REPLACE "@BASE_NAME@" "${A_EXPORT_BASE}" zpk_custom "${zpk_tests_export_content}")
    generate_export_header(${target} BASE_NAME ${A_EXPORT_BASE} EXPORT_FILE_NAME "${export_file}"
        CUSTOM_CONTENT_FROM_VARIABLE zpk_custom)
    target_include_directories(${target} PUBLIC
        $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}>
        $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>
        $<INSTALL_INTERFACE:${ZPK_INCLUDE_INSTALL_DIR}>)
    target_compile_definitions(${target} PRIVATE ${ZPK_LIBRARY_DEFINITIONS}
        ZPK_INSTALL_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}"
        ZPK_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}"
        $<$<BOOL:${BUILD_TESTING}>:ZPK_BUILD_TESTING>)
    target_link_libraries(${target} PUBLIC ${A_PUBLIC_LINKS} PRIVATE ${A_PRIVATE_LINKS})
    set_target_properties(${target} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
        EXPORT_NAME ${name})
    zpk_apply_warnings(${target})
    zpk_public_headers(pub "${CMAKE_CURRENT_SOURCE_DIR}")
    install(TARGETS ${target} EXPORT ZPanelKit6Targets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${pub} "${export_file}" DESTINATION ${ZPK_INCLUDE_INSTALL_DIR})
endfunction()

set(zpk_tests_export_content "
#ifndef @BASE_NAME@_TESTS_EXPORT
#  if defined(ZPK_BUILD_TESTING)
#    define @BASE_NAME@_TESTS_EXPORT @BASE_NAME@_EXPORT
#  else
#    define @BASE_NAME@_TESTS_EXPORT
#  endif
#endif
")

# Every companion, for the library's own subsystems.
set(ZPK_COMPANIONS ZPanelKit6::Config ZPanelKit6::I18n ZPanelKit6::CoreAddons ZPanelKit6::Codecs
    ZPanelKit6::Shortcuts ZPanelKit6::WidgetsAddons ZPanelKit6::ColorScheme)

# A subsystem of the library under src/<folder>: every .cpp/.h of the folder compiled into the
# object library zpk_<folder>, which the shared library ZPanelKit6 collects. Tests link the object
# library directly, so they reach internal classes and do not depend on unrelated subsystems.
function(zpk_add_subsystem)
    get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB hdrs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(NOT srcs)
        return()
    endif()
    set(target zpk_${folder})
    add_library(${target} OBJECT ${srcs} ${hdrs})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_include_directories(${target} PUBLIC ${ZPK_SRC_INCLUDE_DIRS} "${ZPK_EXPORT_HEADER_DIR}")
    target_compile_definitions(${target} PRIVATE ZPanelKit6_EXPORTS ${ZPK_LIBRARY_DEFINITIONS})
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::GuiPrivate ${ZPK_COMPANIONS})
    zpk_apply_warnings(${target})
    set_property(GLOBAL APPEND PROPERTY ZPK_SUBSYSTEM_TARGETS ${target})
    zpk_public_headers(pub "${CMAKE_CURRENT_SOURCE_DIR}")
    install(FILES ${pub} DESTINATION ${ZPK_INCLUDE_INSTALL_DIR})
endfunction()

# A QtTest executable registered with CTest. Each test runs offscreen with its own temporary
# XDG directories (see tests/common/ztestenvironment.cpp).
function(zpk_add_test name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    # A test whose source is not written yet builds as a stand-in that fails when run, so the
    # tree keeps configuring; a new file in the folder re-runs the configuration.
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
endfunction()
