/*
 * Builds deals the way the dealer is meant to, step by step, so that a test can compare them card
 * for card. Each attempt shuffles every suit, places the fixed cards and, when the weighted shape
 * list is in use, deals the first seat's lengths (and the second's, if that flag is set) from a
 * drawn list entry. Then each seat in deal order is filled up to 13 cards from what remains, and
 * the last seat takes everything left. Every random number comes from one std::mt19937 tied to
 * state_.DealSeed, so the seed left in the state after a deal can be checked too.
 */
#pragma once
// The dealer's rules followed word by word: strings of deck characters, one
// draw from std::mt19937 after the other, the weighted list searched as sorted
// texts. Tests hold the real dealer to it card by card.

#include "engine/dealer.h"
#include "engine/engine_state.h"
#include "engine/shape_probability.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace rq::test {

// Keeps a reference to the engine state, which must outlive it, and writes the dealt hands into
// state_.DealtSeats.
class LiteralDealer {
public:
    // Takes the order, the flags and the list from a prepared dealer.
    LiteralDealer(TEngineState& state, const TDealer& prepared)
        : state_(state), order_(prepared.SeatDealOrder()),
          useOptimization_(prepared.UseShapeOptimization), weightFirst_(prepared.UseWeightFirst()),
          weightSecond_(prepared.UseWeightSecond()), totalWeight_(prepared.ShapeList().TotalWeight),
          list_(prepared.ShapeList().Lines(false)) {
        // lower_bound in PickWeightedShape needs the texts in sorted order.
        std::sort(list_.begin(), list_.end());
    }

    // A failed weighted shape restarts the whole attempt, since StartDealAttempt also resets every
    // seat's cards to its fixed cards; the partial lengths already dealt are thrown away.
    void DealOneDeal() {
        for (;;) {
            StartDealAttempt();
            bool fresh = false;
            for (int i = 0; i < 4 && !fresh; ++i) {
                const int seat = order_[static_cast<std::size_t>(i)];
                if (i == 0 && useOptimization_ && weightFirst_) {
                    if (!PickWeightedShape()) {
                        fresh = true;
                        continue;
                    }
                }
                const int need = 13 - static_cast<int>(dealt(seat).Cards.size());
                if (need > 0) DealSeatFill(seat, i, need);
            }
            if (!fresh) return;
        }
    }

    // Walks from the end and swaps each position i-1 with a draw j-1, where j lies in 1..i;
    // strings shorter than two characters are returned as they are.
    std::string ShuffleCards(std::string s) {
        for (std::size_t i = s.size(); i >= 2; --i) {
            const std::size_t j = Random(static_cast<std::uint32_t>(i)) + 1;
            if (j != i) std::swap(s[i - 1], s[j - 1]);
        }
        return s;
    }

private:
    // Holds DealSeed, the fixed cards of the defined seats and the dealt seats.
    TEngineState& state_;
    // Seat indices in the order they are dealt.
    std::array<int, 4> order_;
    bool useOptimization_, weightFirst_, weightSecond_;
    double totalWeight_;
    std::vector<std::string> list_;
    // The cards still undealt in each suit during the current attempt, already shuffled.
    std::array<std::string, 4> deck_;

    std::mt19937 generator_;
    // lastLeft_ is the seed this object last wrote back, which shows whether DealSeed was changed
    // from outside.
    std::int32_t seed_ = 0, lastLeft_ = 0;
    bool started_ = false;

    TSeat& dealt(int seat) { return state_.DealtSeats[static_cast<std::size_t>(seat)]; }

    // The generator is seeded from DealSeed only on first use or when DealSeed differs from what
    // was last left there. The complement is then stored, so seed 5 leaves -6, and the next call
    // sees -6 and carries on the same stream.
    std::uint32_t next() {
        seed_ = state_.DealSeed;
        if (!started_ || seed_ != lastLeft_) {
            generator_.seed(static_cast<std::uint32_t>(seed_));
            seed_ = ~seed_;
            lastLeft_ = seed_;
            started_ = true;
        }
        const auto x = static_cast<std::uint32_t>(generator_());
        state_.DealSeed = seed_;
        return x;
    }
    // Scales a 32-bit draw into 0..n-1 by a 64-bit multiply and shift: a draw of 2^31 with n = 10
    // gives 5.
    std::uint32_t Random(std::uint32_t n) {
        return static_cast<std::uint32_t>((std::uint64_t{next()} * n) >> 32);
    }

    // Each card is one character, with 13 consecutive codes per suit starting at 65, so (c - 65) /
    // 13 gives its suit; a card already gone is skipped.
    void RemoveFromDeck(const std::string& cards) {
        for (char c : cards) {
            std::string& suit = deck_[static_cast<std::size_t>((c - 65) / 13)];
            const auto at = suit.find(c);
            if (at != std::string::npos) suit.erase(at, 1);
        }
    }

    void StartDealAttempt() {
        for (int suit = 0; suit < 4; ++suit) {
            std::string cards;
            for (int r = 0; r < 13; ++r)
                cards += static_cast<char>(65 + 13 * suit + r);
            deck_[static_cast<std::size_t>(suit)] = ShuffleCards(cards);
        }
        // The fixed cards replace whatever the seat held from an earlier attempt.
        for (int seat = 0; seat < 4; ++seat) {
            const std::string& fixed =
                state_.DefinedSeats[static_cast<std::size_t>(seat)].FixedCards;
            dealt(seat).Cards = fixed;
            RemoveFromDeck(fixed);
        }
    }

    void DealSeatFill(int seat, int i, int need) {
        std::string pool = deck_[0] + deck_[1] + deck_[2] + deck_[3];
        // The last seat takes all that is left, unshuffled, with no draws used.
        if (i == 3) {
            dealt(seat).Cards += pool;
            return;
        }
        pool = ShuffleCards(pool);
        const std::string taken = pool.substr(0, static_cast<std::size_t>(need));
        dealt(seat).Cards += taken;
        RemoveFromDeck(taken);
    }

    bool PickWeightedShape() {
        if (list_.empty()) return true;
        // r is a draw scaled into 0..totalWeight_.
        const double r = next() * 0x1p-32 * totalWeight_;
        const std::string key = FormatWeightKey(r);
        auto at = std::lower_bound(list_.begin(), list_.end(), key);
        // After stepping back, the entry used is the last one that sorts below the key, or the
        // first entry when none does.
        if (at != list_.begin()) --at;
        // The text after '=' holds four length digits for the first seat and, next, four for the
        // second.
        const std::string value = at->substr(at->find('=') + 1);
        bool dealtAll = DealShapeLengths(value.substr(0, 4), order_[0]);
        if (dealtAll && weightSecond_) dealtAll = DealShapeLengths(value.substr(4, 4), order_[1]);
        return dealtAll;
    }

    // The lengths run from suit 3 down to suit 0, with A to D for 10 to 13. The fixed cards of a
    // suit count toward its length; a suit needing no more cards, or an unknown character, is
    // skipped. Cards come from the front of the shuffled suit, and too few left fails the shape.
    bool DealShapeLengths(const std::string& lengths, int seat) {
        static const std::string digits = "0123456789ABCD";
        for (int p = 0; p < 4; ++p) {
            const int suit = 3 - p;
            const auto found = digits.find(lengths[static_cast<std::size_t>(p)]);
            const int n = (found == std::string::npos ? -1 : static_cast<int>(found)) -
                          state_.DefinedSeats[static_cast<std::size_t>(seat)].FixedSuitCount[suit];
            if (n <= 0) continue;
            std::string& cards = deck_[static_cast<std::size_t>(suit)];
            if (static_cast<int>(cards.size()) < n) return false;
            dealt(seat).Cards += cards.substr(0, static_cast<std::size_t>(n));
            cards.erase(0, static_cast<std::size_t>(n));
        }
        return true;
    }
};

} // namespace rq::test
