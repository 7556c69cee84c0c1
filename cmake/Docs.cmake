# The API documentation, made by Doxygen from docs/Doxyfile in two forms by
# one target, docs, which fails on any warning:
#   <build>/docs/html          the package's, which the installation ships: its
#                              guides only, and the stand-in's headers read under
#                              the folder name the package installs them by
#                              (cmake/StandInHeaders.cmake), so that a page shows <ZORHostSim/FrameDriver.h> and
#                              no folder of this machine;
#   <build>/docs/project/html  the project's, with its own guides as well
#                              (scripts/docs).
# Sets ZOR_DOCS to <build>/docs, or leaves it empty without Doxygen.
set(ZOR_DOCS "")
find_program(ZOR_DOXYGEN doxygen)
if(NOT ZOR_DOXYGEN)
    message(STATUS "Doxygen not found: no API documentation, and the package is installed without it")
    return()
endif()
set(ZOR_DOCS ${CMAKE_BINARY_DIR}/docs)

set(zor_project_guides working-on-it simulator studio testing benchmarks)
list(TRANSFORM zor_project_guides REPLACE "(.+)" "docs/\\1.md")
list(JOIN zor_project_guides " " zor_project_guides)
file(GLOB_RECURSE zor_docs_inputs CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/docs/*.md ${PROJECT_SOURCE_DIR}/docs/*.png
    ${PROJECT_SOURCE_DIR}/host/*.h ${PROJECT_SOURCE_DIR}/hostsim/*.h
    ${PROJECT_SOURCE_DIR}/hostsim/control/*.h ${PROJECT_SOURCE_DIR}/hostsim/product/*.h
    ${PROJECT_SOURCE_DIR}/hostsim/driver/*.h
    ${PROJECT_SOURCE_DIR}/common/*.h ${PROJECT_SOURCE_DIR}/dragsource/*.h
    ${PROJECT_SOURCE_DIR}/droptarget/*.h ${PROJECT_SOURCE_DIR}/approval/*.h
    ${PROJECT_SOURCE_DIR}/conformance/*.h ${PROJECT_SOURCE_DIR}/examples/catalog/*)
set(zor_doxygen ${CMAKE_COMMAND} -E env ZOR_VERSION=${PROJECT_VERSION})
add_custom_command(OUTPUT ${ZOR_DOCS}/html/index.html ${ZOR_DOCS}/project/html/index.html
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZOR_DOCS}/html ${ZOR_DOCS}/project
    COMMAND ${zor_doxygen} ZOR_DOCS_OUTPUT=${ZOR_DOCS} ZOR_HOSTSIM=${ZOR_HOSTSIM_INCLUDE_ROOT}/ZORHostSim
            ZOR_HOSTSIM_PRODUCT= ZOR_HOSTSIM_DRIVER= ZOR_INCLUDE_ROOT=${ZOR_HOSTSIM_INCLUDE_ROOT}
            ZOR_PROJECT_GUIDES= ${ZOR_DOXYGEN} docs/Doxyfile
    COMMAND ${zor_doxygen} ZOR_DOCS_OUTPUT=${ZOR_DOCS}/project ZOR_HOSTSIM=hostsim
            ZOR_HOSTSIM_PRODUCT=/product ZOR_HOSTSIM_DRIVER=/driver ZOR_INCLUDE_ROOT=. "ZOR_PROJECT_GUIDES=${zor_project_guides}" ${ZOR_DOXYGEN} docs/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/Doxyfile ${zor_docs_inputs}
    COMMENT "Making the API documentation"
    VERBATIM)
add_custom_target(docs DEPENDS ${ZOR_DOCS}/html/index.html ${ZOR_DOCS}/project/html/index.html)
