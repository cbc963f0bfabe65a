#pragma once
// The random dealer of a deal run: deals the four hands, the seat least likely
// to be met first, drawing its exact suit lengths (and those of the next seat)
// from the weighted shape list, and tests each deal against the definitions.
// One seed gives the same deals on every machine.

#include "engine/adjustment_values.h"
#include "engine/deal_filter.h"
#include "engine/random_source.h"
#include "engine/shape_list.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rq {

struct TEngineState;
class UserPort;

// The outcome of DealUntilMatch.
struct TDealSearch {
    bool Matched = false;
    std::int64_t Attempts = 0; // deals tried, the matching one included
};

class TDealer {
public:
    // Deals into state.DealtSeats from state.DefinedSeats, drawing from
    // state.DealSeed, which the caller sets before a run.
    explicit TDealer(TEngineState& state);

    // Deals into another state from now on (a copy of the definitions that
    // a dealing thread owns), keeping what PrepareDealing set up.
    void UseState(TEngineState& state) { state_ = &state; }

    // The Testing menu's flags, and the folder (the desktop) that receives
    // the tester's "GetShapeProb.csv" and "ShapeList.csv".
    bool TesterMode = false;
    bool UseShapeOptimization = true;
    std::filesystem::path DiagnosticsFolder;

    // Run after the pre-run checks and before the first deal: the HCP bounds,
    // the dealing order and the weighted shape list, from the definitions as
    // they are now (it also refreshes their NoIncludedPattern). False, after a
    // message on the port, when a seat cannot be dealt at all. Keeps a copy of
    // the adjustments for the total points of the run.
    bool PrepareDealing(const TAdjustmentValues& adjustments, UserPort& port);

    // In tester mode, the tables PrepareDealing made, written once the run
    // goes ahead: each one that can be, and a message for each that cannot.
    void WriteTesterFiles(UserPort& port);

    // One random layout: 13 cards in the Cards of each dealt seat.
    void DealOneDeal();

    // Whether the dealt seats' Cards meet the four definitions.
    bool DealMatchesDefinitions();

    // DealOneDeal and DealMatchesDefinitions again and again, at most
    // `maxAttempts` times, until a deal matches. Gives exactly the deals and
    // draws of that loop, but gives up on an attempt as soon as a seat's HCP
    // rule it out, without dealing the rest. After an unmatched search the
    // dealt seats hold no deal worth reading.
    TDealSearch DealUntilMatch(std::int64_t maxAttempts);

    // The same cards in random order, drawn from DealSeed.
    std::string ShuffleCards(std::string cards);

    // What PrepareDealing set up.
    const std::array<int, SeatCount>& SeatDealOrder() const { return order_; }
    bool UseWeightFirst() const { return useWeightFirst_; }
    bool UseWeightSecond() const { return useWeightSecond_; }
    const THCPBounds& HCPBounds() const { return hcpBounds_; }
    double SeatProbability(int seat) const {
        return probabilities_[static_cast<std::size_t>(seat)];
    }
    const TShapeList& ShapeList() const { return shapeList_; }

private:
    using CardIndex = std::uint8_t; // 0..51: the deck character minus 'A'

    // A hand being dealt, or the pool of undealt cards.
    struct Pile {
        std::array<CardIndex, 52> cards{};
        int size = 0;
    };
    // The undealt cards of one suit, in their shuffled order from `first` on.
    struct SuitPile {
        std::array<CardIndex, 13> cards{};
        int first = 0;
        int size = 0;
    };

    TEngineState* state_;
    TRandomSource random_;
    TAdjustmentValues adjustments_;

    std::array<int, SeatCount> order_ = {North, East, South, West};
    bool useWeightFirst_ = false;
    bool useWeightSecond_ = false;
    THCPBounds hcpBounds_{};
    std::array<double, SeatCount> probabilities_{};
    TShapeList shapeList_;
    // The tester's tables by file name, in the order made; a later table of
    // a name replaces the earlier, as its file would.
    std::vector<std::pair<std::string, std::vector<std::string>>> testerTables_;

    // The definitions as the run deals them.
    std::array<Pile, SeatCount> fixedCards_{};
    std::array<TCardMask, SeatCount> fixedMasks_{};
    std::array<std::array<int, SuitCount>, SeatCount> fixedSuitCount_{};
    std::array<bool, SeatCount> usesPatterns_{};
    TCardMask allFixed_ = 0;

    // The attempt in progress.
    std::array<SuitPile, SuitCount> deck_{};
    std::array<Pile, SeatCount> hands_{};
    std::array<TCardMask, SeatCount> masks_{};

    void keepTesterTable(const std::string& name, std::vector<std::string> lines);
    void takeDefinitions();
    void chooseDealingOrder();

    void startDealAttempt();
    void removeFromDeck(TCardMask cards);
    void give(int seat, CardIndex card);
    void dealSeatFill(int seat, int position, int need);
    bool pickWeightedShape();
    bool dealShapeLengths(const char* lengths, int seat);
    bool dealAttempt(bool quickReject);
    bool outOfBounds(int seat) const;
    bool ruledOut(int seat) const;
    void skipDraws(int position);
    void publishHands(bool withMasks);
};

} // namespace rq
