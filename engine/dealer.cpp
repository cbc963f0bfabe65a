#include "engine/dealer.h"

#include "engine/can_create_file.h"
#include "engine/engine_state.h"
#include "engine/shape_probability.h"
#include "engine/user_port.h"
#include "resources/texts.h"

#include <algorithm>

namespace rq {
namespace {

constexpr int kLastPosition = 3;
// The search for the least likely seat starts above every probability; a
// fixed-card seat counts as 2.0, so it comes after every pattern seat.
constexpr double kOrderStart = 10.0;
constexpr double kFixedSeatProbability = 2.0;

// HCP of the jack, queen, king and ace bits of one suit (bits 9..12 of its
// 13 bits).
constexpr std::array<int, 16> kHonourHCP = {0, 1, 2, 3, 3, 4, 5, 6, 4, 5, 6, 7, 7, 8, 9, 10};

int hcpOf(TCardMask cards) {
    int hcp = 0;
    for (int suit = club; suit <= spade; ++suit)
        hcp += kHonourHCP[(cards >> (13 * suit + 9)) & 0xF];
    return hcp;
}

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

// From the last position down to the second, each swapped with a position
// drawn at or below it. Drawing the position itself swaps nothing; testing for
// it would cost more than the swap.
template <typename Item> void shuffleItems(TRandomSource& random, Item* items, int size) {
    if (size > 1) random.Sync();
    for (int i = size - 1; i >= 1; --i) {
        const auto j = random.SyncedBelow(static_cast<std::uint32_t>(i + 1));
        std::swap(items[i], items[j]);
    }
}

} // namespace

TDealer::TDealer(TEngineState& state) : state_(&state) {}

// ---- Preparing a run -------------------------------------------------------

bool TDealer::PrepareDealing(const TAdjustmentValues& adjustments, UserPort& port) {
    adjustments_ = adjustments;
    testerTables_.clear();
    TSeatArray& defined = state_->DefinedSeats;
    for (int seat = North; seat <= West; ++seat) {
        TSeat& definition = defined[at(seat)];
        hcpBounds_[at(seat)] = {definition.MinHCP, definition.MaxHCP};
        definition.NoIncludedPattern = definition.HasNoIncludedPattern();
    }
    takeDefinitions();

    for (int seat = North; seat <= West; ++seat) {
        const TSeat& definition = defined[at(seat)];
        double& probability = probabilities_[at(seat)];
        if (!definition.UsePatterns) {
            probability = kFixedSeatProbability;
            continue;
        }
        std::vector<std::string> lines;
        const bool logged = TesterMode && !IsUnrestrictedSeat(definition);
        probability = GetShapeProb(defined, seat, logged ? &lines : nullptr);
        if (logged) keepTesterTable("GetShapeProb.csv", std::move(lines));
        if (probability == 0.0 && !definition.NoIncludedPattern) {
            port.ShowMessage(state_->SeatNames[at(seat)] + "\n\n" + Tx(TextId::sb_impossible));
            return false;
        }
    }
    chooseDealingOrder();

    useWeightFirst_ = probabilities_[at(order_[0])] < 1.0;
    useWeightSecond_ = probabilities_[at(order_[1])] < 1.0;
    // Weighted lengths would ignore cards a seat must or must not hold.
    for (const TSeat& definition : defined) {
        if (definition.UsePatterns &&
            (!definition.AlwaysCards.empty() || !definition.NeverCards.empty()))
            useWeightFirst_ = false;
    }
    if (TesterMode && !UseShapeOptimization) useWeightFirst_ = false;

    shapeList_.Clear();
    if (useWeightFirst_) {
        shapeList_ = useWeightSecond_ ? BuildTwoSeatShapeList(defined, order_[0], order_[1])
                                      : BuildOneSeatShapeList(defined, order_[0]);
        if (TesterMode) keepTesterTable("ShapeList.csv", shapeList_.Lines(true));
    }
    return true;
}

void TDealer::keepTesterTable(const std::string& name, std::vector<std::string> lines) {
    const auto kept = std::find_if(testerTables_.begin(), testerTables_.end(),
                                   [&](const auto& table) { return table.first == name; });
    if (kept != testerTables_.end())
        kept->second = std::move(lines);
    else
        testerTables_.emplace_back(name, std::move(lines));
}

void TDealer::WriteTesterFiles(UserPort& port) {
    // Each file once a run: a file that fails is told once, and the others
    // are written all the same.
    if (!DiagnosticsFolder.empty())
        for (const auto& [name, lines] : testerTables_)
            CanCreateFile(lines, DiagnosticsFolder / name, port);
    testerTables_.clear();
}

void TDealer::takeDefinitions() {
    allFixed_ = 0;
    for (int seat = North; seat <= West; ++seat) {
        const TSeat& definition = state_->DefinedSeats[at(seat)];
        usesPatterns_[at(seat)] = definition.UsePatterns;
        fixedSuitCount_[at(seat)] = definition.FixedSuitCount;
        Pile& fixed = fixedCards_[at(seat)];
        fixed.size = 0;
        fixedMasks_[at(seat)] = 0;
        for (char c : definition.FixedCards) {
            const int index = static_cast<unsigned char>(c) - 'A';
            if (index < 0 || index >= 52 || fixed.size == 52) continue;
            fixed.cards[at(fixed.size++)] = static_cast<CardIndex>(index);
            fixedMasks_[at(seat)] |= TCardMask{1} << index;
        }
        allFixed_ |= fixedMasks_[at(seat)];
    }
}

// The least likely seat first; of equal values the earlier seat.
void TDealer::chooseDealingOrder() {
    std::array<bool, SeatCount> placed{};
    for (int position = 0; position < kLastPosition; ++position) {
        int best = -1;
        double lowest = kOrderStart;
        for (int seat = North; seat <= West; ++seat) {
            if (!placed[at(seat)] && probabilities_[at(seat)] < lowest) {
                lowest = probabilities_[at(seat)];
                best = seat;
            }
        }
        // Only a probability that is no number compares with nothing.
        if (best < 0)
            best =
                static_cast<int>(std::find(placed.begin(), placed.end(), false) - placed.begin());
        order_[at(position)] = best;
        placed[at(best)] = true;
    }
    order_[kLastPosition] =
        static_cast<int>(std::find(placed.begin(), placed.end(), false) - placed.begin());
}

// ---- Dealing ---------------------------------------------------------------

std::string TDealer::ShuffleCards(std::string cards) {
    random_.Seed = state_->DealSeed;
    shuffleItems(random_, cards.data(), static_cast<int>(cards.size()));
    state_->DealSeed = random_.Seed;
    return cards;
}

void TDealer::startDealAttempt() {
    for (int suit = club; suit <= spade; ++suit) {
        SuitPile& pile = deck_[at(suit)];
        for (int r = 0; r < CardsPerHand; ++r)
            pile.cards[at(r)] = static_cast<CardIndex>(13 * suit + r);
        pile.first = 0;
        pile.size = CardsPerHand;
        shuffleItems(random_, pile.cards.data(), CardsPerHand);
    }
    for (int seat = North; seat <= West; ++seat) {
        const Pile& fixed = fixedCards_[at(seat)];
        Pile& hand = hands_[at(seat)];
        std::copy_n(fixed.cards.begin(), fixed.size, hand.cards.begin());
        hand.size = fixed.size;
        masks_[at(seat)] = fixedMasks_[at(seat)];
    }
    if (allFixed_ != 0) removeFromDeck(allFixed_);
}

// The suits keep the order of the cards left.
void TDealer::removeFromDeck(TCardMask cards) {
    for (SuitPile& pile : deck_) {
        int kept = 0;
        for (int k = pile.first; k < pile.first + pile.size; ++k) {
            const CardIndex card = pile.cards[at(k)];
            pile.cards[at(kept)] = card; // kept only when not removed: no branch to mispredict
            kept += static_cast<int>(~cards >> card & 1);
        }
        pile.first = 0;
        pile.size = kept;
    }
}

void TDealer::give(int seat, CardIndex card) {
    Pile& hand = hands_[at(seat)];
    if (hand.size < 52) hand.cards[at(hand.size++)] = card;
    masks_[at(seat)] |= TCardMask{1} << card;
}

void TDealer::dealSeatFill(int seat, int position, int need) {
    Pile pool;
    for (const SuitPile& pile : deck_) {
        std::copy_n(pile.cards.begin() + pile.first, pile.size, pool.cards.begin() + pool.size);
        pool.size += pile.size;
    }
    if (position == kLastPosition) {
        for (int k = 0; k < pool.size; ++k)
            give(seat, pool.cards[at(k)]);
        for (SuitPile& pile : deck_)
            pile.size = 0;
        return;
    }
    shuffleItems(random_, pool.cards.data(), pool.size);
    TCardMask taken = 0;
    for (int k = 0; k < std::min(need, pool.size); ++k) {
        give(seat, pool.cards[at(k)]);
        taken |= TCardMask{1} << pool.cards[at(k)];
    }
    removeFromDeck(taken);
}

bool TDealer::pickWeightedShape() {
    if (shapeList_.Empty()) return true;
    const double r = random_.Real() * shapeList_.TotalWeight;
    const TShapeList::Entry& entry = shapeList_.Pick(r);
    bool dealt = dealShapeLengths(entry.Value.data(), order_[0]);
    if (dealt && useWeightSecond_) dealt = dealShapeLengths(entry.Value.data() + 4, order_[1]);
    return dealt;
}

// Lengths of spades, hearts, diamonds, clubs: the first cards of each
// shuffled suit, less the seat's fixed cards of the suit.
bool TDealer::dealShapeLengths(const char* lengths, int seat) {
    for (int position = 0; position < 4; ++position) {
        const int suit = spade - position;
        const int n = ShapeLengthOf(lengths[position]) - fixedSuitCount_[at(seat)][at(suit)];
        if (n <= 0) continue;
        SuitPile& pile = deck_[at(suit)];
        if (pile.size < n) return false;
        Pile& hand = hands_[at(seat)];
        if (hand.size + n > 52) return false; // only a broken definition gets here
        TCardMask& mask = masks_[at(seat)];
        for (int k = 0; k < n; ++k) {
            const CardIndex card = pile.cards[at(pile.first + k)];
            hand.cards[at(hand.size + k)] = card;
            mask |= TCardMask{1} << card;
        }
        hand.size += n;
        pile.first += n;
        pile.size -= n;
    }
    return true;
}

bool TDealer::outOfBounds(int seat) const {
    return usesPatterns_[at(seat)] && !hcpBounds_[at(seat)].Contains(hcpOf(masks_[at(seat)]));
}

// Only a seat with all its cards can be ruled out while dealing.
bool TDealer::ruledOut(int seat) const {
    return hands_[at(seat)].size >= CardsPerHand && outOfBounds(seat);
}

// The draws the positions from `position` on would still make: one shuffle
// of the undealt cards for each seat with cards missing, but the last.
void TDealer::skipDraws(int position) {
    int undealt = 0;
    for (const SuitPile& pile : deck_)
        undealt += pile.size;
    unsigned long long draws = 0;
    for (int p = position; p < kLastPosition; ++p) {
        const int need = CardsPerHand - hands_[at(order_[at(p)])].size;
        if (need <= 0) continue;
        draws += static_cast<unsigned long long>(std::max(undealt - 1, 0));
        undealt -= std::min(need, undealt);
    }
    random_.Skip(draws);
}

// One attempt, fresh ones after a weighted pick that could not be dealt. With
// `quickReject` it stops, its draws skipped, as soon as a seat just dealt is
// outside its HCP bounds, and returns false.
bool TDealer::dealAttempt(bool quickReject) {
    for (;;) {
        startDealAttempt();
        bool fresh = false;
        for (int position = 0; position <= kLastPosition && !fresh; ++position) {
            const int seat = order_[at(position)];
            if (position == 0 && UseShapeOptimization && useWeightFirst_) {
                if (!pickWeightedShape()) {
                    fresh = true;
                    continue;
                }
                if (quickReject && (ruledOut(seat) || ruledOut(order_[1]))) {
                    skipDraws(position);
                    return false;
                }
            }
            const int need = CardsPerHand - hands_[at(seat)].size;
            if (need <= 0) continue;
            dealSeatFill(seat, position, need);
            if (quickReject && ruledOut(seat)) {
                skipDraws(position + 1);
                return false;
            }
        }
        if (!fresh) return true;
    }
}

void TDealer::publishHands(bool withMasks) {
    for (int seat = North; seat <= West; ++seat) {
        TSeat& hand = state_->DealtSeats[at(seat)];
        const Pile& pile = hands_[at(seat)];
        hand.Cards.resize(static_cast<std::size_t>(pile.size));
        for (int k = 0; k < pile.size; ++k)
            hand.Cards[at(k)] = static_cast<char>('A' + pile.cards[at(k)]);
        if (!withMasks) continue;
        for (int suit = club; suit <= spade; ++suit)
            hand.Suits[at(suit)].RankMask = SuitRanks(masks_[at(seat)], suit);
        hand.HCP = hcpOf(masks_[at(seat)]);
    }
}

void TDealer::DealOneDeal() {
    random_.Seed = state_->DealSeed;
    dealAttempt(false);
    state_->DealSeed = random_.Seed;
    publishHands(false);
}

bool TDealer::DealMatchesDefinitions() {
    return rq::DealMatchesDefinitions(state_->DefinedSeats, state_->DealtSeats, hcpBounds_,
                                      adjustments_);
}

TDealSearch TDealer::DealUntilMatch(std::int64_t maxAttempts) {
    TDealSearch search;
    random_.Seed = state_->DealSeed;
    while (search.Attempts < maxAttempts) {
        ++search.Attempts;
        if (!dealAttempt(true)) continue;
        // Seats dealt whole from their fixed cards were not looked at yet.
        bool inBounds = true;
        for (int seat = North; seat <= West && inBounds; ++seat)
            inBounds = !outOfBounds(seat);
        if (!inBounds) continue;
        publishHands(true);
        if (MatchDealtHands(state_->DefinedSeats, state_->DealtSeats, adjustments_)) {
            search.Matched = true;
            break;
        }
    }
    state_->DealSeed = random_.Seed;
    return search;
}

} // namespace rq
