# Fails when a test ctest lists is named by its printed parameter (such as
# "40-byte object <...>", bytes that change with every build) rather than by
# the name its program gives it.
# Usage: cmake -DBUILD=<build folder> -DCTEST=<ctest> -P CheckTestNames.cmake

if(NOT BUILD OR NOT CTEST)
    message(FATAL_ERROR "BUILD or CTEST is not set")
endif()
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests:\n${errors}")
endif()
string(REGEX MATCHALL "[^\n]*(byte object|GetParam)[^\n]*" printed "${listing}")
if(printed)
    string(REPLACE ";" "\n" printed "${printed}")
    message(FATAL_ERROR "Tests named by a printed parameter:\n${printed}")
endif()
