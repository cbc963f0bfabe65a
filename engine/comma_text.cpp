#include "engine/comma_text.h"

namespace rq {
namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

// Every control byte counts as a blank, NUL too: an item ends at it, so a
// blank that did not also move the reader on would stop it for good.
bool isCommaTextBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

bool needsQuotes(std::string_view item) {
    for (char c : item) {
        if (isCommaTextBlank(c) || c == kQuote || c == kDelimiter) return true;
    }
    return false;
}

// Reads a quoted item starting at the opening quote; pos ends after the
// closing quote (or at the end when the quote is never closed).
std::string readQuoted(std::string_view text, std::size_t& pos) {
    std::string item;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                item += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            return item;
        }
        item += text[pos++];
    }
    return item;
}

} // namespace

std::vector<std::string> SplitCommaText(std::string_view text) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    const std::size_t end = text.size();
    while (pos < end && isCommaTextBlank(text[pos]))
        ++pos;
    while (pos < end) {
        if (text[pos] == kQuote) {
            items.push_back(readQuoted(text, pos));
        } else {
            const std::size_t start = pos;
            while (pos < end && !isCommaTextBlank(text[pos]) && text[pos] != kDelimiter)
                ++pos;
            items.emplace_back(text.substr(start, pos - start));
        }
        while (pos < end && isCommaTextBlank(text[pos]))
            ++pos;
        if (pos < end && text[pos] == kDelimiter) {
            if (pos + 1 == end) items.emplace_back();
            ++pos;
            while (pos < end && isCommaTextBlank(text[pos]))
                ++pos;
        }
    }
    return items;
}

std::vector<std::string> SplitCommaTextStrict(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(kDelimiter, start);
        if (comma == std::string_view::npos) {
            items.emplace_back(text.substr(start));
            return items;
        }
        items.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string JoinCommaText(const std::vector<std::string>& items) {
    if (items.size() == 1 && items.front().empty()) return std::string(2, kQuote);
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += kDelimiter;
        const std::string& item = items[i];
        if (!needsQuotes(item)) {
            text += item;
            continue;
        }
        text += kQuote;
        for (char c : item) {
            if (c == kQuote) text += kQuote;
            text += c;
        }
        text += kQuote;
    }
    return text;
}

std::size_t FindUnreadableByte(std::string_view text) {
    return text.find('\0');
}

} // namespace rq
