# jemalloc for the programs that hold a whole product: the simulator, the
# studio and the benchmarks that time them. glibc's allocator hands the objects
# of one drag out of free lists that every earlier drag has shuffled, so a
# drag of many nodes touches memory further apart with each one; jemalloc
# keeps objects of one size in runs of their own. The libraries and the
# module take whatever allocator the process has.
if(NOT WIN32 AND NOT ZOR_SANITIZE AND NOT ZOR_BUILD_FUZZER)
    set(zor_jemalloc_default ON)
else()
    # The sanitizers bring their own allocator.
    set(zor_jemalloc_default OFF)
endif()
option(ZOR_JEMALLOC "Link the simulator, the studio and the benchmarks with jemalloc"
       ${zor_jemalloc_default})

if(ZOR_JEMALLOC)
    find_path(ZOR_JEMALLOC_INCLUDE_DIR jemalloc/jemalloc.h)
    find_library(ZOR_JEMALLOC_LIBRARY jemalloc)
    if(NOT ZOR_JEMALLOC_INCLUDE_DIR OR NOT ZOR_JEMALLOC_LIBRARY)
        message(WARNING "jemalloc not found (Debian: libjemalloc-dev): the simulator, the "
                        "studio and the benchmarks use the C library's allocator")
        set(ZOR_JEMALLOC OFF)
    endif()
endif()

# Gives `target`, an executable, jemalloc in the place of the C library's
# malloc, and ZOR_HAVE_JEMALLOC to read its statistics by.
function(zor_scalable_allocator target)
    if(NOT ZOR_JEMALLOC)
        return()
    endif()
    target_include_directories(${target} PRIVATE ${ZOR_JEMALLOC_INCLUDE_DIR})
    # Kept even where nothing calls it by name: it is there for malloc.
    target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed
                                            ${ZOR_JEMALLOC_LIBRARY} -Wl,--pop-state)
    target_compile_definitions(${target} PRIVATE ZOR_HAVE_JEMALLOC)
endfunction()
