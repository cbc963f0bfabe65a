#pragma once
// The system's solver library, loaded once for the test program.

#include "engine/dds_binding.h"
#include "support/fake_user_port.h"

#include <gtest/gtest.h>

namespace rq::test {

inline DDSBinding& RealSolver() {
    static DDSBinding* binding = [] {
        auto* b = new DDSBinding();
        FakeUserPort port;
        EXPECT_EQ(b->LoadDDS(port), 0) << "the solver library must be installed";
        return b;
    }();
    return *binding;
}

} // namespace rq::test
