# The stand-in's headers as the package installs them, in <build>/include:
# the runtime's, the product application's and the frame driver's side by
# side in ZORHostSim/, and ZORHostSim/control/. Code written against the
# installed package includes them so (<ZORHostSim/ProductModel.h>) and builds
# in the tree with ZOR_HOSTSIM_INCLUDE_ROOT on its include path; the package's
# API documentation reads them under that name. Links, so that an edit of a
# header is seen without configuring again.
set(ZOR_HOSTSIM_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)
set(zor_hostsim_layout ${ZOR_HOSTSIM_INCLUDE_ROOT}/ZORHostSim)
file(REMOVE_RECURSE ${zor_hostsim_layout})
file(MAKE_DIRECTORY ${zor_hostsim_layout})
file(GLOB zor_hostsim_headers ${PROJECT_SOURCE_DIR}/hostsim/*.h
    ${PROJECT_SOURCE_DIR}/hostsim/product/*.h ${PROJECT_SOURCE_DIR}/hostsim/driver/*.h)
foreach(header IN LISTS zor_hostsim_headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${zor_hostsim_layout}/${name} SYMBOLIC)
endforeach()
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/hostsim/control ${zor_hostsim_layout}/control SYMBOLIC)
