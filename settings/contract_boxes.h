#pragma once
// The main window's three contract selectors as the core sees them: box 0 the
// lead contract, 1 contract A, 2 contract B. The main window implements it
// over its selectors; tests use a fake.

#include "engine/call_codes.h"

#include <string>

namespace rq {

inline constexpr int ContractBoxCount = 3;

// What one selector shows.
struct TContractChoice {
    int Lev = 0; // -1 nothing chosen, 0 pass, 1..7
    int Trp = 0; // strain 0 clubs .. 4 no trump
    int Dcl = 0; // declarer 0 North .. 3 West
    BidCode ContractCode = NoBidCode;
};

class TContractBoxes {
public:
    virtual ~TContractBoxes() = default;
    virtual TContractChoice Choice(int box) = 0;
    // Shows a contract text ("3NSX", "4HXS", ...) in the selector.
    virtual void SetContract(int box, const std::string& text) = 0;
    // The selector's contract as stored with the project ("4HXS").
    virtual std::string GetContract(int box) = 0;
};

} // namespace rq
