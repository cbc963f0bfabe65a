#pragma once
// The dealer's random numbers: MT19937 with its standard seeding, drawn the
// same way on every machine, so that one seed always gives the same deals.

#include <cstdint>
#include <random>

namespace rq {

// MT19937 as the standard defines std::mt19937, held in 32-bit words: the same
// outputs from the same seed, and a state the compiler can advance in wide
// steps.
using TMT19937 =
    std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0df, 11, 0xffffffff, 7,
                                 0x9d2c5680, 15, 0xefc60000, 18, 1812433253>;

class TRandomSource {
public:
    // The seed variable. Before the first draw, and whenever it no longer holds
    // what the generator last left in it, the generator re-seeds from it and
    // replaces it by its bitwise complement.
    std::int32_t Seed = 0;

    // An integer in 0..n-1: the next output times n, shifted right by 32 bits.
    std::uint32_t Below(std::uint32_t n) {
        Sync();
        return SyncedBelow(n);
    }

    // For a loop of draws: Sync once before the first, then SyncedBelow, which
    // leaves out the seed test.
    void Sync() {
        if (started_ && Seed == lastLeft_) return;
        generator_.seed(static_cast<std::uint32_t>(Seed));
        Seed = ~Seed;
        lastLeft_ = Seed;
        started_ = true;
    }
    std::uint32_t SyncedBelow(std::uint32_t n) {
        return static_cast<std::uint32_t>((std::uint64_t{generator_()} * n) >> 32);
    }

    // A real in [0, 1): the next output times 2^-32.
    double Real() {
        Sync();
        return generator_() * 0x1p-32;
    }

    // Moves past `count` outputs without computing them.
    void Skip(unsigned long long count) {
        if (count == 0) return;
        Sync();
        generator_.discard(count);
    }

private:
    TMT19937 generator_;
    std::int32_t lastLeft_ = 0;
    bool started_ = false;
};

} // namespace rq
