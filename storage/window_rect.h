#pragma once

#include <cstdint>

namespace rq {

// A window rectangle as stored in the options file: left, top, right, bottom.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

} // namespace rq
