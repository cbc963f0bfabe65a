# The checks of the test list read it without writing into the records of the
# build they check: ctest's log of the run under way
# (Testing/Temporary/LastTest.log) stays whole. Here they check a copy of the
# build's test files beside a log that must stay as it is.
# Usage: cmake -DBUILD=<build folder> -DCTEST=<ctest> -DROOT=<source tree> -P keeps_the_log.cmake
string(RANDOM LENGTH 12 tag)
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/test-list-${tag})
include(${ROOT}/cmake/CopyTestFiles.cmake)
copy_test_files(${BUILD} ${scratch})
set(log "Start testing: the log of a run\n")
file(WRITE ${scratch}/Testing/Temporary/LastTest.log "${log}")
set(failures)
foreach(check names time_limits)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DBUILD=${scratch} -DCTEST=${CTEST} -DCHECK=${check}
            -P ${ROOT}/cmake/CheckTestNames.cmake
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        string(APPEND failures "The check ${check} failed:\n${output}\n")
    endif()
    file(READ ${scratch}/Testing/Temporary/LastTest.log kept)
    if(NOT kept STREQUAL log)
        string(APPEND failures "The check ${check} wrote into the build's test records:\n${kept}\n")
    endif()
endforeach()
file(REMOVE_RECURSE ${scratch})
if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "The test list was read; the log of the run stayed whole")
