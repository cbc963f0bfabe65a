#pragma once
// Conversions between the program's values and the solver library's, and the
// messages of the library's error codes.

#include <string>
#include <string_view>

namespace rq {

class UserPort;

// The library's vulnerability (par mode) of a vulnerability text: 0 none,
// 1 both, 2 North-South, 3 East-West; letter case is ignored.
int DDSVulnerability(std::string_view text);

// The library's strain of a program strain (0 clubs .. 4 no trump): the library
// counts suits from spades. Applied to a library suit it gives the program's back.
int DDSStrain(int strain);

// The message of a library error code, looked up by its absolute value.
std::string DDSErrorText(int code);

// Shows DDSErrorText(code).
void ShowDDSError(UserPort& port, int code);

} // namespace rq
