#pragma once
// What the main window hands to the CSV writers: its mode, contracts and
// game try, and the regional separators of the file.

#include "engine/call_codes.h"
#include "engine/vocabulary.h"

#include <string>

namespace rq {

class TAdjustmentValues;

struct TSettings {
    int Mode = 0; // MainMode: 0 Leads, 1 Bidding Decisions, 2 Practice Hands
    std::string VulCaption;
    int GameTryType = 0;
    int GameTrySuit = 0;
    BidCode ContractA = NoBidCode;
    BidCode ContractB = NoBidCode;
    // The undoubled contract one level below B in B's strain.
    BidCode ContractBelowB = NoBidCode;
    int DeclarerA = North;
    int DeclarerB = North;
    bool TestMode = false;

    // The user's regional list and decimal separators (the window reads them
    // from QLocale). A field holding the list separator is quoted, so equal
    // separators still split back into the same fields.
    std::string ListSeparator = ",";
    std::string DecimalSeparator = ".";
    // The adjustments in force. With them the analysis CSV writes North's
    // short-suit and adjustment points of each board; without them 0.
    const TAdjustmentValues* Adjustments = nullptr;
};

} // namespace rq
