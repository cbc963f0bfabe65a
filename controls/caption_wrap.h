#pragma once
// Line breaking of suit-markup captions. chr(22) ends a line in a caption.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rq {

inline constexpr char kCaptionLineBreak = '\x16';

// Wraps a caption at a column limit (columns counted from 1): a line ends after
// the first break character met at or beyond the limit, or at a line break
// already in the text; quoted text is passed over; a line with no break
// character beyond the limit stays whole. The break character stays at the end
// of its line and a line break is inserted after it. Break characters are ","
// alone with commaOnly, else " " and ",".
std::string WrapCaption(std::string_view caption, int columnLimit, bool commaOnly);

// Wraps a caption into lines that fit: a line takes the caption's pieces
// (each ends after a break character; quoted text is passed over) while
// `fits` accepts the line so far (its trailing blanks left out); a piece that
// fits no line stands alone. A line break already in the text stays. Break
// characters as for WrapCaption.
std::string WrapCaptionToWidth(std::string_view caption,
                               const std::function<bool(const std::string& line)>& fits,
                               bool commaOnly);

// The column limit of a label of the given width in pixels.
inline int CaptionColumnLimit(int widthPixels) {
    return widthPixels / 9;
}

// The lines of a caption; an empty caption still gives one (empty) line.
std::vector<std::string> CaptionLines(std::string_view caption);

} // namespace rq
