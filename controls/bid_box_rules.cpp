/*
 * Implements the contract selector's rules without widgets: the items of the level box, the code
 * and text of a choice, the stored form of a text, and how a text is read back into the four
 * boxes. EncodeContractText and StoredContractText produce texts that ReadBoxContract reads back,
 * so a stored contract can be shown again in the boxes.
 */
#include "controls/bid_box_rules.h"

#include "engine/vocabulary.h"

#include <cctype>

namespace rq {

// With levMin -1 there are nine items ("  ", " P", " 1".." 7"), with 0 there are eight, and with 1
// there are seven. This is why LevelItemIndex is lev - levMin: for levMin -1, level 0 sits at
// index 1.
std::vector<std::string> BidLevelItems(int levMin) {
    std::vector<std::string> items;
    if (levMin < 0) items.emplace_back("  ");
    if (levMin <= 0) items.emplace_back(" P");
    for (int level = 1; level <= 7; ++level)
        items.push_back(" " + std::to_string(level));
    return items;
}

// Any item that is not recognised reads as -1, the same as the blank item.
int LevelOfItem(std::string_view item) {
    if (item == "  ") return -1;
    if (item == " P") return 0;
    if (item.size() >= 2 && std::isdigit(static_cast<unsigned char>(item[1]))) return item[1] - '0';
    return -1;
}

BidCode EncodeContractCode(const BidChoice& choice) {
    return choice.Lev == -1 ? NoBidCode : MakeContract(choice.Lev, choice.Trp, choice.Dbl);
}

// The seat letter is appended only for a declarer from North to West. Any other Dcl leaves the
// text without a declarer.
std::string EncodeContractText(const BidChoice& choice, const std::string& passText) {
    if (choice.Lev == -1) return "";
    if (choice.Lev == 0) return passText;
    // Without a declarer (nobidder) the text is level, "!", strain letter and doubling.
    std::string text =
        ContractDeclarerText(EncodeContractCode(choice), nobidder, SeatLetterTable, std::string());
    if (choice.Dcl >= North && choice.Dcl <= West) text += SeatLetterTable[choice.Dcl];
    return text;
}

// Example: "4!NTXS" loses its "!" to give "4NTXS", and its "NT" then becomes "N", giving "4NXS".
std::string StoredContractText(std::string_view contractText) {
    std::string text;
    for (char c : contractText)
        if (c != '!') text += c;
    for (auto pos = text.find("NT"); pos != std::string::npos; pos = text.find("NT", pos + 1))
        text.replace(pos, 2, "N");
    return text;
}

// Example: "4!HXS" becomes "4HXS". Its code gives level 4 and hearts. The single "X" makes it
// doubled, leaving "4HS", and the 'S' is found at index 2 of "NESW", which is South. Letters are
// compared upper-cased, so lower-case texts read the same.
BoxContract ReadBoxContract(std::string_view contractText, int levMin) {
    std::string text;
    for (char c : contractText)
        if (c != '!') text += c;
    // A text shorter than three characters (after "!" is removed) is replaced by the default for
    // levMin. "pass" has four characters, so it is read as given.
    if (text.size() < 3) {
        switch (levMin) {
        case -1:
            text.clear();
            break;
        case 0:
            text = "pass";
            break;
        case 1:
            text = "1CE";
            break;
        default:
            text = "-";
            break;
        }
    }
    const BidCode code = ContractFromText(text);
    BoxContract box;
    // With levMin -1, an empty text leaves the level box on its blank item.
    if (levMin == -1 && (text == "-" || text.empty())) {
        box.Lev = -1;
        return box;
    }
    // A text that reads as pass, or that is no contract at all, shows as pass. The strain, double
    // and declarer stay 0.
    if (code == PassCode || code == NoBidCode) {
        box.Lev = 0;
        return box;
    }
    box.Lev = ContractLevel(code);
    box.Trp = ContractStrain(code);
    // "3NTW" is "3NW": the declarer is read after the strain's one letter.
    if (text.size() >= 3 && std::toupper(static_cast<unsigned char>(text[1])) == 'N' &&
        std::toupper(static_cast<unsigned char>(text[2])) == 'T')
        text.erase(2, 1);
    // "XX" is searched first, so a redouble is not taken for a double.
    if (auto pos = text.find("XX"); pos != std::string::npos) {
        box.Dbl = 2;
        text.erase(pos, 2);
    } else if (pos = text.find('X'); pos != std::string::npos) {
        box.Dbl = 1;
        text.erase(pos, 1);
    }
    // Once the doubling marks are removed, index 2 holds the declarer; for example, "4HXXE"
    // becomes "4HE", which gives East. A missing or unknown letter leaves North.
    box.Dcl = North;
    if (text.size() >= 3) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[2])));
        const std::string_view seats = "NESW";
        if (auto seat = seats.find(letter); seat != std::string_view::npos)
            box.Dcl = static_cast<int>(seat);
    }
    return box;
}

} // namespace rq
