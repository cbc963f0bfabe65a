# Checks the list of tests ctest runs in a build.
# CHECK=names: fails when a test is named by its printed parameter (such as
# "40-byte object <...>", bytes that change with every build) rather than by
# the name its program gives it.
# CHECK=time_limits: fails when a test has no time limit of its own (TIMEOUT),
# so that a test that hangs would hold the whole run without its name.
# Usage: cmake -DBUILD=<build folder> -DCTEST=<ctest> -DCHECK=<check> -P CheckTestNames.cmake

if(NOT BUILD OR NOT CTEST OR NOT CHECK)
    message(FATAL_ERROR "BUILD, CTEST or CHECK is not set")
endif()

# ctest keeps the log of a run in the folder it tests
# (Testing/Temporary/LastTest.log), and a listing there would put itself in
# place of the log of the run under way. The build's test files are listed
# from a copy in a folder of this check's own.
if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(temp "$ENV{TMPDIR}")
else()
    set(temp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(copy "${temp}/rq-test-list-${tag}")
include(${CMAKE_CURRENT_LIST_DIR}/CopyTestFiles.cmake)
copy_test_files(${BUILD} ${copy})
execute_process(COMMAND ${CTEST} --show-only=json-v1 --test-dir ${copy}
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
file(REMOVE_RECURSE "${copy}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests:\n${errors}")
endif()

if(CHECK STREQUAL "names")
    string(REGEX MATCHALL "\"name\"[ \t]*:[ \t]*\"[^\"\n]*(byte object|GetParam)[^\"\n]*\"" printed
        "${listing}")
    if(printed)
        string(REPLACE ";" "\n" printed "${printed}")
        message(FATAL_ERROR "Tests named by a printed parameter:\n${printed}")
    endif()
elseif(CHECK STREQUAL "time_limits")
    string(JSON tests GET "${listing}" tests)
    string(JSON count LENGTH "${tests}")
    if(count EQUAL 0)
        message(FATAL_ERROR "ctest listed no tests")
    endif()
    # A property is listed once per test: as many limits as tests, or the
    # tests are looked at one by one (slow) to name those without.
    string(REGEX MATCHALL "\"name\"[ \t\r\n]*:[ \t\r\n]*\"TIMEOUT\"" limits "${listing}")
    list(LENGTH limits limited)
    if(NOT limited EQUAL count)
        set(unlimited)
        math(EXPR last "${count} - 1")
        foreach(index RANGE ${last})
            string(JSON test GET "${tests}" ${index})
            string(JSON name GET "${test}" name)
            string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
            if(NOT properties MATCHES "\"TIMEOUT\"")
                list(APPEND unlimited "${name}")
            endif()
        endforeach()
        list(JOIN unlimited "\n" unlimited)
        message(FATAL_ERROR "Tests without a time limit (TIMEOUT):\n${unlimited}")
    endif()
    message(STATUS "${count} tests, each with a time limit")
else()
    message(FATAL_ERROR "Unknown CHECK ${CHECK}")
endif()
