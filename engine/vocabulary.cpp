#include "engine/vocabulary.h"

#include <cctype>

namespace rq {
namespace {

int wrap4(int n) {
    return ((n % 4) + 4) % 4;
}

std::string upperCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

TLang ValidLanguage(int lang) {
    return lang >= 0 && lang < LanguageCount ? lang : 0;
}

THand DealerOfBoard(int board) {
    // Board 1 is dealt by North, board 4 by West.
    return THand(wrap4(board - 1));
}

TVul VulOfBoard(int board) {
    if (board < 0) return None;
    static constexpr TVul cycle[16] = {None, N_S,  E_W,  Both, N_S,  E_W,  Both, None,
                                       E_W,  Both, None, N_S,  Both, None, N_S,  E_W};
    // board % 16 first: the largest board number must not overflow.
    return cycle[(board % 16 + 15) % 16];
}

THand NextHand(int seat) {
    return THand(wrap4(seat + 1));
}

THand PrevHand(int seat) {
    return THand(wrap4(seat - 1));
}

THand PartnerOf(int seat) {
    return THand(wrap4(seat + 2));
}

int SideOfSeat(int seat) {
    return seat == East || seat == West ? 2 : 1;
}

bool IsVulnerable(TVul vul, int seat) {
    switch (vul) {
    case Both:
        return true;
    case N_S:
        return seat == North || seat == South;
    case E_W:
        return seat == East || seat == West;
    default:
        return false;
    }
}

int NextSuit(int suit) {
    return wrap4(suit + 1);
}

int PrevSuit(int suit) {
    return wrap4(suit - 1);
}

char HandLetter(int seat) {
    return seat >= North && seat <= West ? SeatLetterTable[seat][0] : '?';
}

THand HandFromString(std::string_view text) {
    if (text.empty()) return North;
    switch (text.front()) {
    case 'N':
    case '0':
        return North;
    case 'E':
    case '1':
        return East;
    case 'S':
    case '2':
        return South;
    case 'W':
    case '3':
        return West;
    default:
        return North;
    }
}

tAllTrump StrainFromChar(std::string_view text) {
    if (text.empty()) return NoBid;
    switch (text.front()) {
    case '0':
    case 'C':
    case 'c':
        return club;
    case '1':
    case 'D':
    case 'd':
        return diamond;
    case '2':
    case 'H':
    case 'h':
        return heart;
    case '3':
    case 'S':
    case 's':
        return spade;
    case '4':
    case 'N':
    case 'n':
    case 'T':
    case 't':
        return NT;
    default:
        return NoBid;
    }
}

TVul VulFromText(std::string_view text) {
    const std::string head = upperCopy(text.substr(0, 3));
    if (head == "NON" || head == "LOV" || head == "NEI") return None;
    if (head == "NS" || head == "N/S" || head == "N-S") return N_S;
    if (head == "EW" || head == "E/W" || head == "E-W") return E_W;
    if (head == "BOT" || head == "ALL") return Both;
    return None;
}

bool AuctionFinished(const std::vector<std::string>& auction) {
    const std::size_t n = auction.size();
    if (n >= 1) {
        const std::string& last = auction.back();
        if (last == "AP" || last == "*" || last == "+") return true;
    }
    if (n < 5) return false;
    for (std::size_t i = n - 3; i < n; ++i)
        if (!auction[i].starts_with('P')) return false;
    return true;
}

int TricksFromDDTable(std::string_view table, int seat, int strain) {
    if (table.size() != 20 || seat < 0 || seat > 3 || strain < 0 || strain > 4) return -1;
    const char c = table[static_cast<std::size_t>(seat * 5 + strain)];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'D') return 10 + (c - 'A');
    return -1;
}

} // namespace rq
