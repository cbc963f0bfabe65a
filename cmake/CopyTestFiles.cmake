# copy_test_files(<build> <copy>): copies the ctest files of the build folder
# <build> (every CTestTestfile.cmake, each in its own subfolder) into <copy>,
# so that ctest can list the build's tests there without writing into the
# build's own test records.
function(copy_test_files build copy)
    file(GLOB_RECURSE test_files LIST_DIRECTORIES false RELATIVE ${build}
        ${build}/*CTestTestfile.cmake)
    foreach(test_file IN LISTS test_files)
        get_filename_component(folder "${copy}/${test_file}" DIRECTORY)
        file(COPY "${build}/${test_file}" DESTINATION "${folder}")
    endforeach()
endfunction()
