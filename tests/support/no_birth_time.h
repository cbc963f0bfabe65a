#pragma once
// Files that give no birth time, as on ramfs, older and network file systems,
// for a test that cannot choose the file system its folders lie on: while a
// NoBirthTimes lives, every statx call of the program answers without the
// time a file was made. Link tests/support/no_birth_time.cpp into the test
// program, whose statx then stands in front of the C library's.

namespace rq::test {

class NoBirthTimes {
public:
    NoBirthTimes();
    ~NoBirthTimes();
    NoBirthTimes(const NoBirthTimes&) = delete;
    NoBirthTimes& operator=(const NoBirthTimes&) = delete;
};

} // namespace rq::test
