// A game-store row carries the PBN tags of a board read from someone else's
// file: whatever they hold, filling the board evaluation record must give a
// record (valid or not), never a crash, a hang or a read past a text.
//
// Input: lines "Name=Value". A tag of the store's columns (ID .. Lead) fills
// that column, "Own" names the player whose line a score table gives, any
// other name is an extra tag (a score table's rows separated by CR).
#include "engine/seat.h"
#include "engine/utilities.h"
#include "files/fill_record.h"
#include "files/pbn_keys.h"
#include "fuzz_support.h"

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rq::TSeatArray seats = rq::MakeSeatArray();
    rq::fuzz::SilentPort port;
    rq::TFillRecord record(seats, port);
    std::map<std::string, std::string, std::less<>> columns;
    for (const std::string& line : rq::SplitText('\n', rq::fuzz::Text(data, size))) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string name = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        const rq::tPBNKey key = rq::PbnKeyOfName(name);
        if (key >= rq::tpID && key <= rq::tpDDLead)
            columns[rq::PBNKeyNames[key]] = value;
        else if (name == "Own")
            record.OwnPlayerName = value;
        else
            record.ExtraTags.emplace_back(name, value);
    }
    record.FillRow([&](std::string_view column) {
        const auto found = columns.find(column);
        return found == columns.end() ? std::string() : found->second;
    });
    if (record.Valid) {
        record.FieldsToTags();
        record.TagsToFields();
    }
    return 0;
}
