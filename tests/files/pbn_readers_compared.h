#pragma once
// One PBN text read by both PBN readers, the import into a project and the
// game store, for the forms whose boards both keep alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rq::test {

struct TPbnReadings {
    // The boards each keeps in file order: "number dealer vulnerability deal
    // declarer result", the deal from North whatever seat the file begins
    // with.
    std::vector<std::string> ImportBoards, StoreBoards;
    // The lines each names for its problems, lowest first; 0 for a problem
    // of the import that names no line ("the tag Deal is missing").
    std::vector<int> ImportLines, StoreLines;
};

TPbnReadings ReadWithBothPbnReaders(const std::string& text);

// Both tell as many problems, at the same lines where the import names one.
::testing::AssertionResult TellTheSameProblems(const TPbnReadings& readings);

} // namespace rq::test
