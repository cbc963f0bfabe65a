#pragma once
// One seat at the table, used both as a hand definition (fixed cards or
// pattern lines) and as a dealt hand with its evaluations.

#include "engine/deal_record.h"
#include "engine/vocabulary.h"

#include <array>
#include <string>
#include <vector>

namespace rq {

// One card as one character: 'A'..'M' clubs 2..ace, 'N'..'Z' diamonds,
// '['..'g' hearts, 'h'..'t' spades.
char DeckChar(int suit, int rank);
// The suit and rank of a deck character; false for a character outside 'A'..'t'.
bool DecodeDeckChar(char c, int& suit, int& rank);

class TSuitData {
public:
    explicit TSuitData(int index = 0);

    int RankMask = 0;  // bit r = rank r held (2..14)
    int Length = 0;    // set by TSeat::SetShape from the mask
    int FixedMask = 0; // the definition's fixed cards of this suit
    std::string Name;  // "C", "D", "H", "S"
    int Index = 0;

    bool HasCard(int rank) const;
    int CountAbove(int rank) const; // held ranks above `rank`
    int NthCard(int n) const;       // rank of the n-th highest card; 2 when fewer
    int CardsInMask() const;
};

// Value of a cached evaluation that is not computed yet for the current deal.
inline constexpr int NotComputed = -1;
inline constexpr double NotComputedReal = -1.0;

class TSeat {
public:
    explicit TSeat(THand seat);

    int Aces = 0;
    int HCP = 0;
    int KeyCards = 0;
    int Kings = 0;
    int Controls = 0;
    int Zar = 0;
    int SortedShape = 0;
    int MatchedPattern = 0;
    int MinHCP = 0;
    int MaxHCP = 0;
    double TotalPoints = 0;
    double KRPercentile = 0;
    double LTC = 0;
    double ShortSuitPoints = 0;
    double HonourAdjustment = 0;
    double OtherAdjustment = 0;
    double LengthPoints = 0;
    double TP = 0;
    double Points = 0;
    double DecisionMeasure = 0;
    double KR = 0;
    double ShortSuitTP = 0;
    double LongSuitTP = 0;
    bool NoIncludedPattern = false;
    bool UsePatterns = false;
    bool DummyPoints = false;
    std::string Cards; // deck characters
    std::string FixedCards;
    std::string AlwaysCards;
    std::string NeverCards;
    std::string AnyAlwaysCards;
    std::string PatternSetName;
    std::string Shape; // lengths spades, hearts, diamonds, clubs: "5341"
    std::string SeatName;
    std::array<int, SuitCount> MinSuitLength{};
    std::array<int, SuitCount> MaxSuitLength{};
    std::array<int, SuitCount> FixedSuitCount{};
    int Partner = 0;
    int RightHandOpponent = 0;
    int LeftHandOpponent = 0;
    int Seat = 0;
    int BoardPatternNo = 0;
    int TrumpForTP = NT;
    std::vector<std::string> PatternLines;
    std::array<std::string, SuitCount> SuitCards;      // holding texts, clubs..spades
    std::array<std::string, SuitCount> SavedSuitCards; // kept while the dialog edits
    std::array<TSuitData, SuitCount> Suits;

    // Seat index, partner, neighbours and name as of a seat made for `seat`.
    void SetIdentity(THand seat);
    // The pattern list becomes the one line; the set name is cleared.
    void ResetPatterns(const std::string& line);
    int CardCount() const;
    // Sets the suits' rank masks from Cards; Length is left to SetShape.
    void FillSuitMasks();
    bool HasNoIncludedPattern() const;
    // The hand as PBN holdings spades..clubs joined by ".", then a blank.
    std::string HandToPBN() const;

    // Marks the lazily computed evaluations of a dealt hand as not computed.
    void ResetEvaluationCache();

    // ---- Hand evaluation and compiled patterns -----------------------------
    // Defined in hand_evaluation.cpp; the records are written by the hand
    // compiler (hand_compiler.h) and the pre-run checks.

    // One compiled record per pattern line, in line order.
    std::vector<tDealRecord> Patterns;
    // The suit lengths as an index of shape_set.h, set by SetShape.
    int ShapeIndex = -1;

    // Lengths from the rank masks, then Shape, SortedShape and ShapeIndex.
    void SetShape();
    // Every measure at once, in their order of dependence. KeyCards and
    // TotalPoints are left alone.
    void Evaluate();

    // Measures of the suits as they stand, computed afresh.
    int CountRank(int rank) const; // the number of suits holding the rank
    int CalcHCP() const;
    double CalcLengthPoints() const;
    int CalcKeyCards(int trump) const; // aces, plus the trump king in a suit contract
    double QuickTricks() const;
    double CalcLTC() const;
    double KRValue() const;
    int CalcZar() const; // reads HCP and Controls, which must be current
    bool TopHonorsOK(int suit, int count, int depth) const;

    // The cache of a dealt hand: each value is computed on its first use after
    // ResetEvaluationCache and kept for the other patterns of the same deal.
    // HCP and the shape are always current (set with the deal).
    int CachedAces();
    int CachedKings();
    int CachedControls();
    int CachedKeyCards(); // for TrumpForTP
    int CachedZar();
    double CachedLengthPoints();
    double CachedLTC();
    double CachedKR();
    // ---- end of hand evaluation and compiled patterns ----------------------
};

using TSeatArray = std::array<TSeat, SeatCount>;

// Four seats made for North, East, South and West.
TSeatArray MakeSeatArray();

} // namespace rq
