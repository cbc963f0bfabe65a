#include "engine/random_source.h"

#include <gtest/gtest.h>

#include <random>

namespace rq {
namespace {

TEST(RandomSource, SameOutputsAsStdMt19937) {
    for (std::uint32_t seed : {0u, 1u, 5489u, 1234567u, 0xFFFFFFFFu}) {
        std::mt19937 standard(seed);
        TMT19937 ours(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(ours(), standard()) << "seed " << seed << " output " << i;
    }
    // The standard's own check: the 10000th output of the default seed.
    TMT19937 byDefault;
    byDefault.discard(9999);
    EXPECT_EQ(byDefault(), 4123659995u);
}

TEST(RandomSource, SeedIsKeptAsItsComplementAfterTheFirstDraw) {
    std::mt19937 expected(1234567);
    TRandomSource random;
    random.Seed = 1234567;
    EXPECT_EQ(random.Below(52), (std::uint64_t{expected()} * 52) >> 32);
    EXPECT_EQ(random.Seed, -1234568);
    // Later draws continue the sequence without seeding again.
    EXPECT_EQ(random.Below(13), (std::uint64_t{expected()} * 13) >> 32);
    EXPECT_EQ(random.Real(), expected() * 0x1p-32);
    random.Skip(100);
    expected.discard(100);
    EXPECT_EQ(random.Below(1000), (std::uint64_t{expected()} * 1000) >> 32);
    EXPECT_EQ(random.Seed, -1234568);

    // A seed set from outside starts the generator afresh.
    random.Seed = 42;
    std::mt19937 reseeded(42);
    EXPECT_EQ(random.Below(7), (std::uint64_t{reseeded()} * 7) >> 32);
    EXPECT_EQ(random.Seed, ~42);
}

TEST(RandomSource, DrawsStayInRange) {
    TRandomSource random;
    random.Seed = 99;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(random.Below(3), 3u);
        const double r = random.Real();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    EXPECT_EQ(random.Below(1), 0u);
}

} // namespace
} // namespace rq
