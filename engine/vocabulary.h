#pragma once
// The words of the card game: seats, suits, strains, vulnerabilities, card
// languages, board numbering and seat arithmetic. The numeric values of the
// enumerations are stored in the database and index every table, so they must
// never change.

#include <array>
#include <string>
#include <string_view>
#include <vector>

// X11 defines None as a macro; it would turn TVul below into nonsense. Qt's
// headers do not pull X11 in: include X11 only in a file that does not see ours.
#ifdef None
#error "X11's None macro is defined: include X11 headers after this file and #undef None"
#endif

namespace rq {

// Seats clockwise. THand is the subrange North..West of TBidHandtype.
enum TBidHandtype : int { North, East, South, West, nobidder };
using THand = TBidHandtype;

// Strains, clubs lowest. TSuit is club..spade, tTrump club..NT, tAllTrump all.
enum tAllTrump : int { club, diamond, heart, spade, NT, NoBid };
using tTrump = tAllTrump;
using TSuit = tAllTrump;

enum TVul : int { None, N_S, E_W, Both };

enum TRoom : int { rm_open, rm_closed };

using TLang = int; // card language 0..24, see LanguageCodeTable
using TRank = int; // 2..14: 10 ten, 11 jack, 12 queen, 13 king, 14 ace

inline constexpr int SeatCount = 4;
inline constexpr int SuitCount = 4;
inline constexpr int CardsPerHand = 13;
inline constexpr int StrainCount = 5;
inline constexpr int LanguageCount = 25;

using tPlayerNames = std::array<std::string, SeatCount>;
using TStringArray = std::vector<std::string>;
using TAuctionArray = std::array<std::array<std::string, SeatCount>, 20>;
using TPlayArray = std::array<std::array<std::string, SeatCount>, 13>;

inline const std::array<std::string, SeatCount> SeatLetterTable = {"N", "E", "S", "W"};
inline const std::array<std::string, SeatCount> SeatNameTable = {"North", "East", "South", "West"};
// Suit symbols (UTF-8), then the markup of no trump.
inline const std::array<std::string, StrainCount> SuitSymbolTable = {"\u2663", "\u2666", "\u2665",
                                                                     "\u2660", "!N"};
inline const std::array<std::string, StrainCount> StrainLetterTable = {"C", "D", "H", "S", "N"};
inline const std::array<std::string, StrainCount> StrainTextTable = {"C", "D", "H", "S", "NT"};
inline const std::array<std::string, StrainCount> StrainNameTable = {"Club", "Diamond", "Heart",
                                                                     "Spade", "No Trump"};
inline const std::array<std::string, 4> VulTextTable = {"None", "NS", "EW", "All"};

// Card languages: name, two-letter code (selects the interface translation),
// honour letters and no-trump text, indexed by TLang.
inline const std::array<std::string, LanguageCount> LanguageNameTable = {
    "English", "Danish",    "Norwegian", "French",   "Swedish",    "German",  "British",
    "Italian", "Icelandic", "Dutch",     "Spanish",  "Portuguese", "Turkish", "Polish",
    "Russian", "Bulgarian", "Chinese",   "Romanian", "Czech",      "Greek",   "Serbian",
    "Finnish", "Hungarian", "Hebrew",    "Japanese"};
inline const std::array<std::string, LanguageCount> LanguageCodeTable = {
    "en", "da", "no", "fr", "sv", "de", "gb", "it", "is", "nl", "es", "pt", "tr",
    "pl", "ru", "bg", "cn", "ro", "cz", "gr", "rs", "fi", "hu", "he", "ja"};

// Positions inside one row of HonourLetterTable.
enum THonourLetter : int { hlJack, hlQueen, hlKing, hlAce };

// Jack, queen, king, ace. Norwegian and Swedish write the jack as a lower-case
// "k" (shown as "kn").
inline constexpr std::array<std::array<char, 4>, LanguageCount> HonourLetterTable = {{
    {'J', 'Q', 'K', 'A'}, {'B', 'D', 'K', 'E'}, {'k', 'D', 'K', 'E'}, {'V', 'D', 'R', 'A'},
    {'k', 'D', 'K', 'E'}, {'B', 'D', 'K', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'},
    {'J', 'Q', 'K', 'A'}, {'B', 'V', 'H', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'},
    {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'},
    {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'},
    {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'}, {'J', 'Q', 'K', 'A'},
    {'J', 'Q', 'K', 'A'},
}};

inline const std::array<std::string, LanguageCount> NoTrumpTextTable = {
    "NT", "NT", "NT", "SA", "NT", "SA", "NT", "SA", "NT", "SA", "SA", "SA", "NT",
    "NT", "NT", "NT", "NT", "NT", "NT", "NT", "NT", "NT", "Sz", "NT", "NT"};

// A language index outside 0..24 read as English.
TLang ValidLanguage(int lang);

// Board numbering of the 16-board duplicate cycle.
THand DealerOfBoard(int board);
TVul VulOfBoard(int board);

// Seat and suit arithmetic; seats and suits outside their range wrap around.
THand NextHand(int seat);
THand PrevHand(int seat);
THand PartnerOf(int seat);
int SideOfSeat(int seat); // 1 North-South (and nobidder), 2 East-West
bool IsVulnerable(TVul vul, int seat);
int NextSuit(int suit);
int PrevSuit(int suit);
char HandLetter(int seat); // '?' outside 0..3
THand HandFromString(std::string_view text);
tAllTrump StrainFromChar(std::string_view text);

// The vulnerability named by a text ("NS", "E-W", "All", "Love", ...).
TVul VulFromText(std::string_view text);

// True when the auction (dealer first, then the calls) has ended.
bool AuctionFinished(const std::vector<std::string>& auction);

// Tricks of one declarer and strain in a 20-character double-dummy table
// text; -1 when the text or the entry is not valid.
int TricksFromDDTable(std::string_view table, int seat, int strain);

} // namespace rq
