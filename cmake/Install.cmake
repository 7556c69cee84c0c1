# Installation and packaging: the module, the stand-in host and its control
# panel for downstream tests, their public headers, and a CMake package
# configuration with imported targets in the namespace ZORPLMNavDragDrop::.
#
#   include/ZORPLMNavDragDrop/  the module's three classes and what they include
#   include/ZORHost/            the host's declarations
#   include/ZORHostSim/         the stand-in host's model and, in control/, its control panel
#   bin/                        DLLs on Windows (with the compiler's runtime)
#   lib/                        shared libraries on Linux, import libraries on Windows
#   lib/cmake/ZORPLMNavDragDrop/  the package configuration and version file
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(zor_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ZORPLMNavDragDrop)

target_include_directories(ZORPLMNavDragDrop PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZORPLMNavDragDrop>)
target_include_directories(ZORHostSim PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZORHost>)
target_include_directories(ZORHostSimControl INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZORHostSim>)

if(NOT WIN32)
    # The installed module finds the installed host beside it.
    set_target_properties(ZORPLMNavDragDrop ZORHostSim PROPERTIES
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH "$ORIGIN")
endif()

install(TARGETS ZORPLMNavDragDrop ZORHostSim ZORHostSimControl
    EXPORT ZORPLMNavDragDropTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The module's public headers: the three classes and the frame headers they
# include. The module's internal helpers stay out.
install(FILES
    dragsource/ZORPLMNavDropSource.h
    droptarget/ZORPLMNavDropTarget.h
    approval/PLMENavCCPApproval.h
    frame/ZORNavDragDropExport.h
    frame/ZORPLMNavIdentity.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZORPLMNavDragDrop)
install(DIRECTORY host/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZORHost
    FILES_MATCHING PATTERN "*.h")
# The stand-in's private machinery (internal/) is not for its users.
install(DIRECTORY hostsim/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZORHostSim
    FILES_MATCHING PATTERN "*.h" PATTERN "internal" EXCLUDE)

install(EXPORT ZORPLMNavDragDropTargets
    NAMESPACE ZORPLMNavDragDrop::
    DESTINATION ${zor_package_dir})
configure_package_config_file(cmake/ZORPLMNavDragDropConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/ZORPLMNavDragDropConfig.cmake
    INSTALL_DESTINATION ${zor_package_dir})
write_basic_package_version_file(
    ${CMAKE_CURRENT_BINARY_DIR}/ZORPLMNavDragDropConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/ZORPLMNavDragDropConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/ZORPLMNavDragDropConfigVersion.cmake
    DESTINATION ${zor_package_dir})

# cpack: a .tar.gz natively, a .zip from the Windows cross build.
set(CPACK_PACKAGE_NAME ZORPLMNavDragDrop)
set(CPACK_PACKAGE_VENDOR "ZOR")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Navigation drag-and-drop module for the PLM host, with its stand-in host for tests")
if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
