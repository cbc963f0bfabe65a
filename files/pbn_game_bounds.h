#pragma once
// Where the games of a PBN file begin and end, apart from what a game holds.
//
// A game ends at an empty line (or the end of the file), or where a tag opens
// the next game: a Deal tag in a game that has its deal, or a Board tag of
// another number in a game that has its number and holds a deal or anything
// played. Any other tag the game has already given is held: it opens the next
// game with the tag that does (an Event before the next game's Board tag);
// anything else that follows makes it a repeated tag, and the game keeps its
// first value. A Board tag that gives the game's own number again there is
// held too, and opens the next game when a Deal, a Room or another tag the
// game already has follows it (the same board at another table); when a Board
// tag follows it, directly or after the next game's Event or Site, it was a
// repeated tag of its game and that Board tag opens the next game.
// The other room after the game's play ("Closed" after "Open") is held the
// same way: with what was played there, or a Board tag, it opens the other
// table; followed by nothing of a table it was given a second time. A game
// with a tag left open (a Deal broken over two lines) is refused: a Board tag
// of another number, or a Deal after a Deal left open, opens the next game. A
// tag left open that opens the next game (a Deal after the game's deal, a
// Board after its deal or play) begins that game, which is the one refused.

#include "files/pbn_keys.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

// Tags that tell what was played at a table.
inline constexpr std::array<tPBNKey, 8> kPbnPlayedKeys = {
    tpContract, tpResult, tpAuction, tpPlay, tpDeclarer, tpDDLead, tpScore, tpScoreIMP};

// A tag of one game with the line that gives it (the game store's reader
// numbers the tags instead, since several may stand on one line).
struct TPbnTagAt {
    tPBNKey Key = tpData;
    std::string Value;
    int Line = 0;
};

// One thing the reader is to do, in file order.
struct TPbnGameStep {
    enum class TKind {
        // The tag belongs to the game being read.
        Take,
        // The game gives the tag a second time and keeps its first value.
        Repeat,
        // The game ends before `EndLine`; the next one starts.
        EndGame,
    };
    TKind Kind = TKind::Take;
    TPbnTagAt Tag;
    int EndLine = 0;
    // EndGame: the game makes a board (see TPbnGameBounds::MakesBoard).
    bool IsBoard = false;
};

using TPbnGameSteps = std::vector<TPbnGameStep>;

class TPbnGameBounds {
public:
    // Whether a room's name is the open room's: rooms are told apart by their
    // first letter ("Open", "open", "O"); any other name, or none, is the
    // closed room.
    static bool IsOpenRoom(std::string_view value);
    // The room a board keeps: "Open" or "Closed" by that rule; empty for a
    // room that is not known (empty or "?").
    static std::string RoomName(std::string_view value);

    // A tag the board keeps (a key it stores, Note excepted).
    TPbnGameSteps Tag(TPbnTagAt tag);
    // A tag the board does not keep: the game has begun; held tags stay held.
    void OtherTag() { begun_ = true; }
    // A Note tag or text of a section: the held tags were repeated.
    TPbnGameSteps Text();
    // A tag that is not closed, on `line`: the game is faulty, and a board to
    // refuse. `key`: the tag's key when its name could be read (tpData
    // otherwise). A tag that opens the next game opens it left open too.
    TPbnGameSteps Unclosed(tPBNKey key, int line);
    // An empty line, or the end of the file (`line` = the line count + 1).
    TPbnGameSteps EndAt(int line);
    // A tag of a game has been read since the last game ended.
    bool Begun() const { return begun_; }
    // The game has its deal, its own or, at another table, the board's
    // before it, and no tag of it was left open.
    bool Whole() const;

    // A game of Event, Site, Date, players and the like only is no board: its
    // inherited values hold for the games after it. A faulty game counts, so
    // that it is refused with its message.
    bool MakesBoard() const;

private:
    static bool IsPlayedKey(tPBNKey key);
    bool HoldsPlay() const;
    bool OpensNextGame(const TPbnTagAt& tag) const;
    // Ends the game; the held tags and `tag` open the next one.
    void OpenNextGame(std::optional<TPbnTagAt> tag, TPbnGameSteps& steps);
    void Settle(TPbnGameSteps& steps);
    bool IsOwnNumber(const std::string& value) const;
    // A Room tag that names the room the game does not give ("Closed" after
    // "Open").
    bool IsOtherRoom(const TPbnTagAt& tag) const;
    bool NumberFollowed() const;
    void Place(TPbnTagAt tag, TPbnGameSteps& steps);
    void Release(TPbnGameSteps& steps);
    TPbnGameStep EndGame(int line);

    std::array<bool, PBNKeyCount> given_{};
    bool unclosed_ = false;
    // A tag of the game has been read.
    bool begun_ = false;
    // Tags the game has already given, held until it is known whether they
    // open the next game.
    std::vector<TPbnTagAt> held_;
    // The game's own number, given again after its deal or play, or the other
    // room after its play, is held at `numberAt_` of the held tags, and so
    // are tags the game has that follow it (NumberFollowed) until a Board tag
    // or anything else tells whether they are the next game's.
    std::optional<std::size_t> numberAt_;
    // The number of the game's first Board tag, when it is a whole number.
    std::optional<int> number_;
    // The game's room, when it gives one: whether it is the open room.
    std::optional<bool> room_;
    // A board has ended before: a game after it that gives what was played
    // and no deal is that board at another table, and has its deal.
    bool boardBefore_ = false;
};

} // namespace rq
