# Helpers for a module built on the navigation drag-and-drop package and for
# its tests in the stand-in host; the package configuration includes them.
#
#   zor_find_gtest()
#       GoogleTest's targets GTest::gtest, GTest::gtest_main and GTest::gmock: the installed
#       GoogleTest where find_package finds one, else built from its sources in
#       ZOR_GTEST_SOURCE_DIR (Debian's googletest package, /usr/src/googletest),
#       as the Windows cross build needs. Without either it stops the
#       configuration with one message that names what to install.
#
#   zor_gtest_available(<variable>)
#       Sets <variable> to TRUE when zor_find_gtest() would find GoogleTest,
#       installed or as sources, FALSE otherwise; stops nothing.
#
#   zor_add_module(<target> EXPORT_MACRO <name> SOURCES <file>...)
#       A module's shared library, linked to the navigation module, with its
#       binaries in bin/ and hidden symbols. <target>Export.h in the build
#       folder defines <name>: dllexport while the module is compiled,
#       dllimport for its users on Windows, default visibility on Linux.
#
#   zor_add_module_test(<name> SOURCES <file>... [LIBRARIES <lib>...])
#       A GoogleTest executable in bin/, linked to gtest_main, the stand-in
#       host's model and control panel and <lib>..., run by CTest in this
#       folder of the build; under Wine, and on Windows, with the package's
#       DLLs on the path. The conformance kit writes its report there, as
#       conformance-report.xml, unless ZOR_CONFORMANCE_REPORT names a file.
#
#   zor_add_module_validation(<target> [LEVEL <n>] [BREAKS <case>...])
#       A CTest entry, <target>_validation, that runs the package's
#       navdnd-validate over the module's library <target> at level <n> (by
#       default the tool's own); under Wine in the Windows cross build, as the
#       tests. It passes when every promise holds; with BREAKS, for a module
#       broken on purpose, when the validator's report lists as broken exactly
#       the cases <case>..., each "<promise> in <scenario> (<frame>)". On
#       Windows the validations of a project run one at a time, as the OLE
#       frame moves the desktop's pointer. Stops the configuration when the
#       package has no navdnd-validate.
#
#   zor_install_module(<target> [HEADERS <file>...])
#       Installs the module <target> for modules built on it: its library
#       (the DLL in bin/, its import library in lib/ on Windows), <file>... and
#       its export header in include/<target>/, and a CMake package of its own
#       in lib/cmake/<target>/ whose configuration finds this package and
#       gives the imported target <target>::<target>. The module's version is
#       its project's. Its include folders other than the export header's are
#       the module's to wrap in $<BUILD_INTERFACE:...>.
include_guard(GLOBAL)
include(GenerateExportHeader)

set(ZOR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built where no installed GoogleTest is found")

macro(zor_gtest_available variable)
    if(NOT TARGET GTest::gtest_main)
        find_package(GTest QUIET)
    endif()
    if(TARGET GTest::gtest_main OR EXISTS "${ZOR_GTEST_SOURCE_DIR}/CMakeLists.txt")
        set(${variable} TRUE)
    else()
        set(${variable} FALSE)
    endif()
endmacro()

macro(zor_find_gtest)
    zor_gtest_available(zor_gtest_found)
    if(NOT TARGET GTest::gtest_main)
        if(NOT zor_gtest_found)
            if(CMAKE_CROSSCOMPILING)
                set(zor_gtest_hint "Debian's googletest (its sources, which a cross build compiles)")
            else()
                set(zor_gtest_hint "Debian's libgtest-dev, or googletest for its sources")
            endif()
            message(FATAL_ERROR "GoogleTest, which the module's tests and the conformance kit "
                "link, is neither installed nor found as sources in ZOR_GTEST_SOURCE_DIR "
                "(${ZOR_GTEST_SOURCE_DIR}): install ${zor_gtest_hint}, or set "
                "ZOR_GTEST_SOURCE_DIR to a copy of GoogleTest's sources.")
        endif()
        # Not installed: built from its sources. The module's tests link the
        # C runtime as a DLL, like the module.
        set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
        set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
        add_subdirectory(${ZOR_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
                         EXCLUDE_FROM_ALL)
        # Named as find_package names them, where its sources do not.
        foreach(library gtest gtest_main gmock)
            if(NOT TARGET GTest::${library})
                add_library(GTest::${library} ALIAS ${library})
            endif()
        endforeach()
    endif()
endmacro()

# Every binary in one place, so that tests find the libraries on Windows as on Linux.
function(zor_put_in_bin target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

function(zor_add_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPORT_MACRO" "SOURCES")
    add_library(${target} SHARED ${arg_SOURCES})
    zor_put_in_bin(${target})
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    generate_export_header(${target} EXPORT_MACRO_NAME ${arg_EXPORT_MACRO}
        EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${target}Export.h)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>)
    target_link_libraries(${target} PUBLIC ZORPLMNavDragDrop::ZORPLMNavDragDrop)
endfunction()

function(zor_add_module_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    zor_find_gtest()
    add_executable(${name} ${arg_SOURCES})
    zor_put_in_bin(${name})
    target_link_libraries(${name} PRIVATE
        ${arg_LIBRARIES} ZORPLMNavDragDrop::ZORHostSimControl GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # The conformance kit's report, in the build by hand as under CTest.
    target_compile_definitions(${name} PRIVATE
        "ZOR_CONFORMANCE_REPORT_FILE=\"${CMAKE_CURRENT_BINARY_DIR}/conformance-report.xml\"")
    zor_put_package_dlls_on_path(${name})
endfunction()

# On Windows, the package's DLLs (the module, the stand-in host and the
# compiler's runtime) for the test <name>: they are in the package's bin/;
# under Wine the path is WINEPATH, in Windows' form (Z: is the root of the
# file system).
function(zor_put_package_dlls_on_path name)
    if(NOT WIN32)
        return()
    endif()
    set(package_bin $<TARGET_FILE_DIR:ZORPLMNavDragDrop::ZORPLMNavDragDrop>)
    if(CMAKE_CROSSCOMPILING)
        set(path_change "WINEPATH=set:Z:${package_bin}")
    else()
        set(path_change "PATH=path_list_prepend:${package_bin}")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${path_change}")
endfunction()

function(zor_add_module_validation target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LEVEL" "BREAKS")
    # Installed, the package's; in the package's own build tree, its target.
    if(TARGET ZORPLMNavDragDrop::navdnd-validate)
        set(validate ZORPLMNavDragDrop::navdnd-validate)
    elseif(TARGET navdnd-validate)
        set(validate navdnd-validate)
    else()
        message(FATAL_ERROR "zor_add_module_validation(${target}): this ZORPLMNavDragDrop "
            "package has no navdnd-validate. Install a build of the package that has "
            "the validator, or leave the validation out.")
    endif()
    set(level)
    if(DEFINED arg_LEVEL)
        set(level --level ${arg_LEVEL})
    endif()
    # In a cross build, under its emulator (Wine), which add_test puts only
    # before a command named by its target, with the library's path in
    # Windows' form.
    set(emulator)
    set(library $<TARGET_FILE:${target}>)
    if(CMAKE_CROSSCOMPILING)
        set(emulator ${CMAKE_CROSSCOMPILING_EMULATOR})
        set(library Z:${library})
    endif()
    set(command ${emulator} $<TARGET_FILE:${validate}> ${level} ${library})
    if(arg_BREAKS)
        # The broken cases are read from the report by a script beside this file.
        list(JOIN arg_BREAKS "|" expected)
        set(command ${CMAKE_COMMAND} "-DEXPECTED=${expected}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ZORCheckBrokenPromises.cmake -- ${command})
    endif()
    # Run in the library's folder, where Windows looks for the libraries it
    # needs that are not beside the validator.
    add_test(NAME ${target}_validation COMMAND ${command}
        WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>)
    zor_put_package_dlls_on_path(${target}_validation)
    if(WIN32)
        # The OLE frame plays the user with the desktop's one pointer: one
        # validation at a time.
        set_tests_properties(${target}_validation PROPERTIES RESOURCE_LOCK zor_desktop_pointer)
    endif()
endfunction()

function(zor_install_module target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS")
    include(GNUInstallDirs)
    include(CMakePackageConfigHelpers)
    set(include_dir ${CMAKE_INSTALL_INCLUDEDIR}/${target})
    set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${target})
    if(NOT WIN32)
        # Installed, the module finds the navigation package where it was found.
        set_target_properties(${target} PROPERTIES
            INSTALL_RPATH "$ORIGIN" INSTALL_RPATH_USE_LINK_PATH ON)
    endif()
    install(TARGETS ${target} EXPORT ${target}Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${include_dir})
    install(FILES ${arg_HEADERS} ${CMAKE_CURRENT_BINARY_DIR}/${target}Export.h
        DESTINATION ${include_dir})
    install(EXPORT ${target}Targets NAMESPACE ${target}:: DESTINATION ${package_dir})

    set(config ${CMAKE_CURRENT_BINARY_DIR}/${target}Config.cmake)
    set(package_init "@PACKAGE_INIT@") # for configure_package_config_file
    file(CONFIGURE OUTPUT ${config}.in @ONLY CONTENT [[
# @target@, a module on the navigation drag-and-drop package:
#   find_package(@target@ CONFIG REQUIRED)
#   target_link_libraries(mine PRIVATE @target@::@target@)
@package_init@

include(CMakeFindDependencyMacro)
find_dependency(ZORPLMNavDragDrop @ZORPLMNavDragDrop_VERSION@ CONFIG)
include("${CMAKE_CURRENT_LIST_DIR}/@target@Targets.cmake")
check_required_components(@target@)
]])
    configure_package_config_file(${config}.in ${config} INSTALL_DESTINATION ${package_dir})
    set(files ${config})
    if(PROJECT_VERSION)
        write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${target}ConfigVersion.cmake
            VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
        list(APPEND files ${CMAKE_CURRENT_BINARY_DIR}/${target}ConfigVersion.cmake)
    endif()
    install(FILES ${files} DESTINATION ${package_dir})
endfunction()
