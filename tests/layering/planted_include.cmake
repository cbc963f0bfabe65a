# Builds a scratch tree where storage/ includes analysis/ and checks that the
# layering check refuses it and names the file.
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/layering-planted)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/storage ${scratch}/analysis)
file(WRITE ${scratch}/analysis/run.h "#pragma once\n")
file(WRITE ${scratch}/storage/store.h "#pragma once\n#include \"analysis/run.h\"\n")
execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${scratch} -P ${ROOT}/cmake/CheckLayering.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${scratch})
if(result EQUAL 0)
    message(FATAL_ERROR "The layering check accepted storage/ including analysis/")
endif()
if(NOT output MATCHES "storage/store.h")
    message(FATAL_ERROR "The layering check did not name the file:\n${output}")
endif()
message(STATUS "The planted include was found")
