#pragma once
// A colour as red, green and blue, free of any drawing library.

#include <cstdint>

namespace rq {

struct RgbColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(const RgbColor&, const RgbColor&) = default;
};

} // namespace rq
