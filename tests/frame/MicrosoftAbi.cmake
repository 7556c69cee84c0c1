# The Microsoft-ABI check. clang lays out the module's classes for the
# Microsoft target, parsing the headers with the Windows cross compiler's own
# C++ library and the MinGW-w64 C headers (no Microsoft header is needed); the
# cross compiler gives their sizes in the Windows build; clang compiles the
# approval's creation function for the Microsoft target and llvm-nm lists its
# symbols. msabi_test reads the three results.
# clang++ and llvm-nm of the newest LLVM installed, else the path's.
file(GLOB llvm_bins /usr/lib/llvm-*/bin)
list(SORT llvm_bins COMPARE NATURAL ORDER DESCENDING)
find_program(ZOR_CLANGXX clang++ HINTS ${llvm_bins})
find_program(ZOR_LLVM_NM llvm-nm HINTS ${llvm_bins})
find_program(ZOR_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT ZOR_CLANGXX OR NOT ZOR_MINGW_CXX OR NOT ZOR_LLVM_NM)
    message(STATUS "Microsoft-ABI check left out: it needs clang++, "
                   "x86_64-w64-mingw32-g++-posix and llvm-nm")
    return()
endif()

# The cross compiler's C++ library headers and the MinGW-w64 C headers, as it
# reports them.
execute_process(COMMAND ${ZOR_MINGW_CXX} -print-file-name=include
                OUTPUT_VARIABLE mingw_gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${ZOR_MINGW_CXX} -xc++ -E -v -o /dev/null /dev/null
                ERROR_VARIABLE mingw_search OUTPUT_QUIET)
string(REGEX MATCH "[^ \n]*x86_64-w64-mingw32/include\n" mingw_c_include "${mingw_search}")
string(STRIP "${mingw_c_include}" mingw_c_include)
get_filename_component(mingw_c_include "${mingw_c_include}" REALPATH)

# The cross compiler's version, which its C++ library headers test for.
execute_process(COMMAND ${ZOR_MINGW_CXX} -dM -E -xc++ /dev/null
                OUTPUT_VARIABLE mingw_macros ERROR_QUIET)
set(mingw_version)
foreach(macro __GNUC__ __GNUC_MINOR__ __GNUC_PATCHLEVEL__)
    string(REGEX MATCH "#define ${macro} [0-9]+" definition "${mingw_macros}")
    string(REPLACE "#define ${macro} " "" value "${definition}")
    list(APPEND mingw_version -D${macro}=${value})
endforeach()

# The module's own folders, its internal helpers included: the creation
# function below is compiled from the module's source.
set(module_includes)
foreach(dir host common common/internal dragsource droptarget approval)
    list(APPEND module_includes -I${PROJECT_SOURCE_DIR}/${dir})
endforeach()
set(msabi_flags --target=x86_64-pc-windows-msvc -std=c++17 -nostdinc++
    -isystem ${mingw_gcc_include}/c++
    -isystem ${mingw_gcc_include}/c++/x86_64-w64-mingw32
    -isystem ${mingw_c_include}
    ${mingw_version} -D__STRICT_ANSI__
    ${module_includes})

set(probe ${CMAKE_CURRENT_SOURCE_DIR}/frame/msabi/Probe.cpp)
set(out ${CMAKE_CURRENT_BINARY_DIR}/msabi)
file(GLOB_RECURSE module_headers CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/host/*.h ${PROJECT_SOURCE_DIR}/common/*.h
    ${PROJECT_SOURCE_DIR}/dragsource/*.h ${PROJECT_SOURCE_DIR}/droptarget/*.h
    ${PROJECT_SOURCE_DIR}/approval/*.h)

add_custom_command(OUTPUT ${out}/layouts.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${ZOR_CLANGXX} ${msabi_flags} -Xclang -fdump-vtable-layouts
            -Xclang -fdump-record-layouts -S -emit-llvm -o /dev/null ${probe} > ${out}/layouts.txt
    DEPENDS ${probe} ${module_headers}
    COMMENT "Laying out the module's classes for the Microsoft ABI" VERBATIM)
add_custom_command(OUTPUT ${out}/windows-sizes.s
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${ZOR_MINGW_CXX} -std=c++17 ${module_includes} -S -o ${out}/windows-sizes.s ${probe}
    DEPENDS ${probe} ${module_headers}
    COMMENT "Sizing the module's classes in the Windows build" VERBATIM)
set(creation ${PROJECT_SOURCE_DIR}/approval/PLMENavCCPApproval.cpp)
add_custom_command(OUTPUT ${out}/creation-symbols.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${ZOR_CLANGXX} ${msabi_flags} -DZOR_NAVDD_BUILD -c -o ${out}/creation.obj ${creation}
    COMMAND ${ZOR_LLVM_NM} ${out}/creation.obj > ${out}/creation-symbols.txt
    DEPENDS ${creation} ${module_headers}
    COMMENT "Compiling the creation function for the Microsoft ABI" VERBATIM)
add_custom_target(msabi_layouts ALL DEPENDS
    ${out}/layouts.txt ${out}/windows-sizes.s ${out}/creation-symbols.txt)

zor_test(msabi_test SOURCES frame/MicrosoftAbiTest.cpp LIBS ZORConformance)
add_dependencies(msabi_test msabi_layouts)
target_compile_definitions(msabi_test PRIVATE
    ZOR_MSABI_DUMP="${out}/layouts.txt"
    ZOR_MINGW_SIZES="${out}/windows-sizes.s"
    ZOR_MSABI_SYMBOLS="${out}/creation-symbols.txt")
