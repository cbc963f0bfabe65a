// The measures of a seat's hand, summed over its suits (suit_evaluation.h),
// and the -1 cache through which the dealer computes them only when needed.

#include "engine/seat.h"
#include "engine/shape_set.h"
#include "engine/suit_evaluation.h"

#include <algorithm>
#include <functional>

namespace rq {

void TSeat::SetShape() {
    for (TSuitData& suit : Suits)
        suit.Length = suit.CardsInMask();
    const int s = Suits[spade].Length, h = Suits[heart].Length;
    const int d = Suits[diamond].Length, c = Suits[club].Length;
    // Built in place: the dealer shapes every seat of every deal it tries.
    char text[8];
    std::size_t size = 0;
    for (int length : {s, h, d, c}) {
        if (length >= 10) text[size++] = static_cast<char>('0' + length / 10);
        text[size++] = static_cast<char>('0' + length % 10);
    }
    Shape.assign(text, size);
    std::array<int, SuitCount> sorted = {s, h, d, c};
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    // Only the longest suit can reach 10 cards, and then it takes two digits.
    SortedShape = sorted[0] * 1000 + sorted[1] * 100 + sorted[2] * 10 + sorted[3];
    ShapeIndex = rq::ShapeIndex(s, h, d, c);
}

void TSeat::Evaluate() {
    SetShape();
    HCP = CalcHCP();
    LengthPoints = CalcLengthPoints();
    Aces = CountRank(kAce);
    Kings = CountRank(kKing);
    Controls = 2 * Aces + Kings;
    KR = KRValue();
    LTC = CalcLTC();
    Zar = CalcZar();
    TP = HCP + LengthPoints;
    Points = TP;
}

int TSeat::CountRank(int rank) const {
    int count = 0;
    for (const TSuitData& suit : Suits)
        count += suit.HasCard(rank) ? 1 : 0;
    return count;
}

int TSeat::CalcHCP() const {
    int hcp = 0;
    for (const TSuitData& suit : Suits)
        hcp += SuitHCP(suit.RankMask);
    return hcp;
}

double TSeat::CalcLengthPoints() const {
    double points = 0;
    for (const TSuitData& suit : Suits)
        points += SuitLengthPoints(suit.Length);
    return points;
}

int TSeat::CalcKeyCards(int trump) const {
    const int aces = CountRank(kAce);
    if (trump < club || trump > spade) return aces;
    return aces + (Suits[trump].HasCard(kKing) ? 1 : 0);
}

double TSeat::QuickTricks() const {
    double tricks = 0;
    for (const TSuitData& suit : Suits)
        tricks += SuitQuickTricks(suit.RankMask, suit.Length);
    return tricks;
}

double TSeat::CalcLTC() const {
    double losers = 0;
    for (const TSuitData& suit : Suits)
        losers += SuitLosers(suit.RankMask, suit.Length);
    return losers;
}

double TSeat::KRValue() const {
    double value = 0;
    for (const TSuitData& suit : Suits)
        value += SuitKR(suit.RankMask, suit.Length);
    return value - (SortedShape == 4333 ? 0.5 : 1);
}

int TSeat::CalcZar() const {
    const int longest = SortedShape / 1000;
    const int second = SortedShape / 100 % 10;
    const int shortest = SortedShape % 10;
    return HCP + Controls + 2 * longest + second - shortest;
}

bool TSeat::TopHonorsOK(int suit, int count, int depth) const {
    if (suit < club || suit > spade) return true;
    return TopHonoursOK(Suits[suit].RankMask, count, depth);
}

int TSeat::CachedAces() {
    if (Aces == NotComputed) Aces = CountRank(kAce);
    return Aces;
}

int TSeat::CachedKings() {
    if (Kings == NotComputed) Kings = CountRank(kKing);
    return Kings;
}

int TSeat::CachedControls() {
    if (Controls == NotComputed) Controls = 2 * CachedAces() + CachedKings();
    return Controls;
}

int TSeat::CachedKeyCards() {
    if (KeyCards == NotComputed) {
        const bool suitTrump = TrumpForTP >= club && TrumpForTP <= spade;
        KeyCards = CachedAces() + (suitTrump && Suits[TrumpForTP].HasCard(kKing) ? 1 : 0);
    }
    return KeyCards;
}

int TSeat::CachedZar() {
    if (Zar == NotComputed) {
        CachedControls();
        Zar = CalcZar();
    }
    return Zar;
}

double TSeat::CachedLengthPoints() {
    if (LengthPoints == NotComputedReal) LengthPoints = CalcLengthPoints();
    return LengthPoints;
}

double TSeat::CachedLTC() {
    if (LTC == NotComputedReal) LTC = CalcLTC();
    return LTC;
}

double TSeat::CachedKR() {
    if (KR == NotComputedReal) KR = KRValue();
    return KR;
}

} // namespace rq
