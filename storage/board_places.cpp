#include "storage/board_places.h"

#include <array>

namespace rq {
namespace {

// Project ids are 32-bit: each hidden place has a band of its own below 0,
// the parked copy right below, so that older files read the same.
constexpr std::int64_t kBand = std::int64_t{1} << 32;

// The band below 0 a place's rows take, counted from 0: -kBand * band - id.
constexpr std::array kHiddenPlaces = {TBoardPlace::LastSave, TBoardPlace::SetAside,
                                      TBoardPlace::Passing};

constexpr std::int64_t bandOf(TBoardPlace place) {
    for (std::size_t band = 0; band < kHiddenPlaces.size(); ++band)
        if (kHiddenPlaces[band] == place) return static_cast<std::int64_t>(band);
    return -1;
}

} // namespace

std::int64_t BoardRowsId(std::uint32_t projectId, TBoardPlace place) {
    const auto id = static_cast<std::int64_t>(projectId);
    if (place == TBoardPlace::Own) return id;
    return -kBand * bandOf(place) - id;
}

std::optional<TBoardRowsOwner> BoardRowsOwner(std::int64_t storedId) {
    if (storedId > 0 && storedId < kBand)
        return TBoardRowsOwner{TBoardPlace::Own, static_cast<std::uint32_t>(storedId)};
    for (const TBoardPlace place : kHiddenPlaces) {
        const TBoardRowsRange range = BoardRowsRange(place);
        if (storedId >= range.Lowest && storedId <= range.Highest)
            return TBoardRowsOwner{place,
                                   static_cast<std::uint32_t>(-kBand * bandOf(place) - storedId)};
    }
    return std::nullopt;
}

TBoardRowsRange BoardRowsRange(TBoardPlace place) {
    if (place == TBoardPlace::Own) return {1, kBand - 1};
    return {BoardRowsId(static_cast<std::uint32_t>(kBand - 1), place), BoardRowsId(1, place)};
}

} // namespace rq
