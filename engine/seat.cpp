/*
 * Maps each card to one deck character and back, and works a seat's suit rank masks, table
 * identity and evaluation cache. FillSuitMasks rebuilds the masks from Cards but leaves Length
 * alone, so CardCount reads lengths only as current as the last SetShape.
 */
#include "engine/seat.h"

#include "engine/deal_text.h"

#include <bit>

namespace rq {
namespace {

constexpr int kDeckBase = 'A';
constexpr int kDeckSize = 52;

} // namespace

char DeckChar(int suit, int rank) {
    // Thirteen characters per suit from 'A', rank 2 first: suit 1, rank 14 gives 'A' + 13 + 12 =
    // 'Z'.
    return static_cast<char>(kDeckBase + 13 * suit + rank - 2);
}

bool DecodeDeckChar(char c, int& suit, int& rank) {
    const int offset = static_cast<unsigned char>(c) - kDeckBase;
    // Only offsets 0..51 are cards, so 't' at offset 51 is the last.
    if (offset < 0 || offset >= kDeckSize) return false;
    suit = offset / 13;
    rank = offset - 13 * suit + 2;
    return true;
}

TSuitData::TSuitData(int index) : Index(index) {
    if (index >= 0 && index < StrainCount) Name = StrainLetterTable[index];
}

bool TSuitData::HasCard(int rank) const {
    // Ranks outside 0..30 are refused, which keeps the shift inside an int.
    return rank >= 0 && rank < 31 && (RankMask & (1 << rank)) != 0;
}

int TSuitData::CountAbove(int rank) const {
    int count = 0;
    for (int r = rank + 1; r <= 14; ++r)
        if (HasCard(r)) ++count;
    return count;
}

int TSuitData::NthCard(int n) const {
    int seen = 0;
    for (int r = 14; r >= 2; --r)
        if (HasCard(r) && ++seen == n) return r;
    return 2;
}

int TSuitData::CardsInMask() const {
    // 0x7FFC keeps bits 2..14, the ranks a card can have.
    return std::popcount(static_cast<unsigned>(RankMask) & 0x7FFCu);
}

TSeat::TSeat(THand seat)
    : Suits{TSuitData(club), TSuitData(diamond), TSuitData(heart), TSuitData(spade)} {
    SetIdentity(seat);
}

void TSeat::SetIdentity(THand seat) {
    SeatName = SeatNameTable[seat];
    Partner = PartnerOf(seat);
    RightHandOpponent = PartnerOf(NextHand(seat));
    LeftHandOpponent = NextHand(seat);
    Seat = seat;
}

void TSeat::ResetPatterns(const std::string& line) {
    PatternLines = {line};
    BoardPatternNo = 0;
    PatternSetName.clear();
}

int TSeat::CardCount() const {
    int count = 0;
    for (const TSuitData& suit : Suits)
        count += suit.Length;
    return count;
}

void TSeat::FillSuitMasks() {
    for (TSuitData& suit : Suits)
        suit.RankMask = 0;
    for (char c : Cards) {
        int suit = 0;
        int rank = 0;
        if (DecodeDeckChar(c, suit, rank)) Suits[suit].RankMask |= 1 << rank;
    }
}

bool TSeat::HasNoIncludedPattern() const {
    // In cards mode the answer is false. Otherwise any line beginning with '0' makes it false.
    if (!UsePatterns) return false;
    for (const std::string& line : PatternLines)
        if (line.starts_with('0')) return false;
    return true;
}

std::string TSeat::HandToPBN() const {
    return HandMasksToPBN({Suits[club].RankMask, Suits[diamond].RankMask, Suits[heart].RankMask,
                           Suits[spade].RankMask});
}

void TSeat::ResetEvaluationCache() {
    Aces = Kings = KeyCards = Controls = Zar = NotComputed;
    LTC = LengthPoints = KR = TotalPoints = NotComputedReal;
}

TSeatArray MakeSeatArray() {
    return {TSeat(North), TSeat(East), TSeat(South), TSeat(West)};
}

} // namespace rq
