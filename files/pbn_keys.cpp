/*
 * Maps a tag name to its key by its index in PBNKeyNames; a name not found there gives tpData.
 */
#include "files/pbn_keys.h"

#include "engine/utilities.h"

#include <vector>

namespace rq {

tPBNKey PbnKeyOfName(std::string_view name) {
    static const std::vector<std::string> names(PBNKeyNames.begin(), PBNKeyNames.end());
    const int index = IndexOfText(name, names);
    return index < 0 ? tpData : static_cast<tPBNKey>(index);
}

} // namespace rq
