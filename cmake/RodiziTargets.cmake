# Shared helpers for the project's targets. Sources are collected by folder, so
# adding a file to engine/, storage/, ... needs no change here.

# rq_collect_sources(<out-var> <folder>...): the .cpp files directly in each folder
# (relative to the project root). Sub-folders are listed on their own.
function(rq_collect_sources out)
    set(result)
    foreach(folder IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
            ${PROJECT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

function(rq_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3 (GCC bug 105329).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()

# GCC's tracking of variables through optimised code takes about half the time
# of an optimised build with debug information (most in the tests' long
# functions). Without it the code is the same and a debugger still has lines
# and frames; only more variables show as optimised out.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-var-tracking-assignments)
endif()

if(RQ_SANITIZE AND RQ_SANITIZE_THREAD)
    message(FATAL_ERROR "RQ_SANITIZE and RQ_SANITIZE_THREAD exclude each other: build them apart")
endif()
if(RQ_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
    # The standard library's own checks: this one does not mark a vector's
    # spare capacity for the address sanitizer, so a read just past the size
    # goes unseen without them.
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    if(NOT RQ_DEBUG_INFO)
        # Line tables at least, so that a report names file and line.
        add_compile_options(-g1)
    endif()
endif()
# A report does not stop the program, but fails it at its end (status 66).
if(RQ_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# Ninja builds made by CMake 3.25 do not run AUTOMOC again when a header with
# Q_OBJECT is added to a target: the new class then fails to link. Sources are
# globbed, so a changed source list re-runs the configure step; that step drops
# the target's autogen time stamp here, which makes AUTOMOC scan again.
function(rq_refresh_autogen_on_new_sources target)
    string(SHA1 hash "${ARGN}")
    if(NOT hash STREQUAL "${RQ_AUTOGEN_SOURCES_${target}}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        set(RQ_AUTOGEN_SOURCES_${target} ${hash} CACHE INTERNAL "")
    endif()
endfunction()
