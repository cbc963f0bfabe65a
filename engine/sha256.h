#pragma once
// SHA-256 (FIPS 180-4): the digest that tells whether a file still holds the
// bytes the program wrote.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rq {

class TSha256 {
public:
    TSha256();
    // Adds bytes to the message; any number of calls, of any lengths.
    void Update(std::string_view bytes);
    // The digest of all bytes added, as 64 lower-case hexadecimal digits.
    // The object is spent afterwards.
    std::string HexDigest();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t length_ = 0; // in bytes
};

// The digest of `bytes` at once.
std::string Sha256Hex(std::string_view bytes);

} // namespace rq
