# Fails when a source folder includes a folder above it.
# Usage: cmake -DROOT=<source tree> -P CheckLayering.cmake
#
# Lowest first; a folder includes only folders of a lower rank (and itself).
# engine and resources are one rank: the text table and the engine use each
# other. projects and analysis share a rank and must not include each other.
set(rq_ranks
    engine 0 resources 0
    storage 1
    settings 2
    files 3
    projects 4 analysis 4
    controls 5
    dialogs 6
    mainwindow 7)

if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

function(rq_rank_of folder out)
    list(FIND rq_ranks ${folder} index)
    if(index EQUAL -1)
        set(${out} -1 PARENT_SCOPE)
    else()
        math(EXPR value_index "${index} + 1")
        list(GET rq_ranks ${value_index} rank)
        set(${out} ${rank} PARENT_SCOPE)
    endif()
endfunction()

set(violations "")
set(folders engine resources storage settings files projects analysis controls dialogs mainwindow)
foreach(folder IN LISTS folders)
    rq_rank_of(${folder} own_rank)
    file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
            if(target STREQUAL line OR target STREQUAL folder)
                continue()
            endif()
            rq_rank_of(${target} target_rank)
            if(target_rank EQUAL -1)
                continue()
            endif()
            if(target_rank GREATER own_rank OR
               (target_rank EQUAL own_rank AND NOT own_rank EQUAL 0))
                file(RELATIVE_PATH relative ${ROOT} ${source})
                string(STRIP "${line}" line)
                string(APPEND violations "  ${relative}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "A folder includes a folder above it:\n${violations}")
endif()
message(STATUS "Layering holds")
