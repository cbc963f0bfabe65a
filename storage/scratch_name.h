#pragma once

#include <string_view>

namespace rq {

// Name of the one unnamed scratch project, and of the scratch library item a
// new library entry starts as.
inline constexpr std::string_view no_name = "no_name";

} // namespace rq
