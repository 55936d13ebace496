# Every target of ours links this interface library for the common warning set.
add_library(quillmere_warnings INTERFACE)
add_library(quillmere::warnings ALIAS quillmere_warnings)
if(MSVC)
    target_compile_options(quillmere_warnings INTERFACE /W4 $<$<BOOL:${QUILLMERE_WERROR}>:/WX>)
else()
    target_compile_options(quillmere_warnings INTERFACE
        -Wall -Wextra -Wpedantic -Wshadow
        $<$<BOOL:${QUILLMERE_WERROR}>:-Werror>)
endif()

# The engine does arithmetic on user-supplied 32-bit values; silent narrowing
# there is a bug, so it also gets the conversion warnings.
add_library(quillmere_strict_warnings INTERFACE)
add_library(quillmere::strict_warnings ALIAS quillmere_strict_warnings)
target_link_libraries(quillmere_strict_warnings INTERFACE quillmere_warnings)
if(NOT MSVC)
    target_compile_options(quillmere_strict_warnings INTERFACE -Wconversion -Wsign-conversion)
endif()
