#pragma once
// Fills the placeholders of a text from the text table: each "%s" or "%d" takes
// the next argument in turn, "%%" gives "%". Translations keep the placeholders
// in the order of the English text.

#include <initializer_list>
#include <string>
#include <string_view>

namespace rq {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> args);

} // namespace rq
