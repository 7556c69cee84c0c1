# Warnings on and treated as errors for the project's own targets.
function(zor_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
    if(NOT WIN32)
        # The Windows SDK's COM interfaces have public non-virtual destructors
        # by design: components are destroyed through Release.
        target_compile_options(${target} PRIVATE -Wnon-virtual-dtor)
    endif()
endfunction()
