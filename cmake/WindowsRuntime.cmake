# The MinGW runtime libraries the Windows binaries load, copied beside them so
# that Wine finds them as Windows would.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                    OUTPUT_VARIABLE zor_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
                    OUTPUT_VARIABLE zor_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
    find_file(zor_winpthread libwinpthread-1.dll
              PATHS /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin NO_DEFAULT_PATH)
    file(COPY ${zor_libstdcxx} ${zor_libgcc} ${zor_winpthread}
         DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
    # And beside the installed DLLs.
    install(FILES ${zor_libstdcxx} ${zor_libgcc} ${zor_winpthread} DESTINATION bin)
endif()
