#pragma once
// The server settings file "RodiziQuillonSettings.xml" as the program reads
// it: the latest version and the servers to ask next time. It comes from the
// network, so it is read as data only: a small XML reader that knows
// elements, text, comments, CDATA and the predefined and numeric character
// references, and refuses anything else (document types among them).

#include <optional>
#include <string>
#include <string_view>

namespace rq {

// The root tag line that marks a settings file: one line of the file must be
// exactly this (a tag with attributes, or behind the XML declaration on the
// same line, does not count).
inline constexpr std::string_view ServerSettingsRootLine = "<RodiziQuillon>";
// Larger answers are no settings file.
inline constexpr std::size_t ServerSettingsMaxBytes = 64 * 1024;

bool IsServerSettingsText(std::string_view text);

struct TServerSettings {
    int LatestVersionNumber = 0;
    std::string VersionName;
    // Only plain host names are taken; anything else leaves the server as it is.
    std::optional<std::string> Server1;
    std::optional<std::string> Server2; // the element after Server1
};

// The settings of a valid file: the root tag line, well-formed XML under the
// root RodiziQuillon, and a Version that is a whole decimal number. None for
// anything else. The bytes are decoded as every outside text is
// (DecodeTextBytes), so the texts taken are valid UTF-8.
std::optional<TServerSettings> ReadServerSettings(std::string_view bytes);

} // namespace rq
