# Installation and packaging: the module, the stand-in host and its control
# panel for downstream tests, their public headers, and a CMake package
# configuration with imported targets in the namespace ZORPLMNavDragDrop::.
#
#   include/ZORPLMNavDragDrop/  the module's three classes and what they include
#   include/ZORHost/            the host's declarations
#   include/ZORHostSim/         the stand-in host's model, its product application and frame
#                               driver side by side and, in control/, its control panel,
#                               included with their folder: <ZORHostSim/FrameDriver.h>
#   bin/                        the tools: navdnd-sim, navdnd-studio where Qt was found,
#                               navdnd-validate where the build has it; on Windows their
#                               .exe beside the DLLs (with the compiler's runtime)
#   lib/                        shared libraries on Linux, import libraries on Windows
#   lib/cmake/ZORPLMNavDragDrop/  the package configuration, its version file and the
#                               helpers for a downstream module and its tests
#   share/doc/ZORPLMNavDragDrop/html/  the API documentation and the package's guides,
#                               where Doxygen is installed
#   share/doc/ZORPLMNavDragDrop/docs/  the package's guides as Markdown
#   share/ZORPLMNavDragDrop/examples/catalog/  the downstream example's sources
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(zor_package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ZORPLMNavDragDrop)

# The module's and the host's headers by their names, as the host's modules
# include them; the stand-in's only with their folder, so that its short names
# (Component.h, Window.h, ...) stay off a downstream module's include path.
target_include_directories(ZORPLMNavDragDrop PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZORPLMNavDragDrop>)
target_include_directories(ZORHostSim PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ZORHost>)
target_include_directories(ZORHostSimControl INTERFACE
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_include_directories(ZORHostSimProduct PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_include_directories(ZORHostSimDriver PUBLIC
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

if(NOT WIN32)
    # The installed module finds the installed host beside it.
    set_target_properties(ZORPLMNavDragDrop ZORHostSim ZORHostSimProduct ZORHostSimDriver PROPERTIES
        VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
        INSTALL_RPATH "$ORIGIN")
endif()

# The tools a module's developer runs, those this build has, as imported
# executables of the package.
set(zor_tools)
foreach(tool navdnd-sim navdnd-studio navdnd-validate)
    if(TARGET ${tool})
        list(APPEND zor_tools ${tool})
    endif()
endforeach()
if(NOT WIN32)
    # The installed tools find the installed libraries; on Windows the DLLs
    # are beside them in bin/.
    set_target_properties(${zor_tools} PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()

install(TARGETS ZORPLMNavDragDrop ZORHostSim ZORHostSimProduct ZORHostSimDriver ZORHostSimControl
                ${zor_tools}
    EXPORT ZORPLMNavDragDropTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The module's public headers: the three classes and the common headers they
# include. The module's internal helpers stay out.
install(FILES
    dragsource/ZORPLMNavDropSource.h
    droptarget/ZORPLMNavDropTarget.h
    approval/PLMENavCCPApproval.h
    common/ZORNavDragDropExport.h
    common/ZORPLMNavIdentity.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZORPLMNavDragDrop)
install(DIRECTORY host/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZORHost
    FILES_MATCHING PATTERN "*.h")
# The stand-in's private machinery (internal/) is not for its users; its
# product application's and frame driver's headers go beside the runtime's.
install(DIRECTORY hostsim/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZORHostSim
    FILES_MATCHING PATTERN "*.h" PATTERN "internal" EXCLUDE
    PATTERN "product" EXCLUDE PATTERN "driver" EXCLUDE)
install(DIRECTORY hostsim/product/ hostsim/driver/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ZORHostSim FILES_MATCHING PATTERN "*.h")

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
    cmake/ZORModuleHelpers.cmake
    cmake/ZORCheckBrokenPromises.cmake
    cmake/mingw-w64-x86_64.cmake
    DESTINATION ${zor_package_dir})

install(DIRECTORY examples/catalog
    DESTINATION ${CMAKE_INSTALL_DATADIR}/ZORPLMNavDragDrop/examples)
# The package's guides, as Markdown, beside the HTML pages made from them,
# and the guides of the tools it installs, with their pictures, which the
# studio's Help menu opens. The README and the project's other guides
# (testing, benchmarks, working on it) speak of the source tree and stay there.
set(zor_package_guides deriving stand-in host-contract conformance windows simulator studio)
list(TRANSFORM zor_package_guides REPLACE "(.+)" "docs/\\1.md")
install(FILES ${zor_package_guides} docs/studio.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY docs/diagrams DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
    FILES_MATCHING PATTERN "*.svg")

# The package's API documentation: the docs target's pages (cmake/Docs.cmake),
# made at installation when the build has not made them yet.
include(cmake/Docs.cmake)
if(ZOR_DOCS)
    install(CODE "
        execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target docs
                        COMMAND_ERROR_IS_FATAL ANY)")
    install(DIRECTORY ${ZOR_DOCS}/html DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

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
