#include "engine/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace rq {
namespace {

// The test vectors of FIPS 180-4's examples and NIST's byte-oriented set:
// the empty message, one block, a padding that takes a block of its own,
// two blocks, and a million bytes.
struct TSha256Case {
    const char* name;
    std::string message;
    const char* digest;
};

void PrintTo(const TSha256Case& c, std::ostream* out) {
    *out << c.name;
}

class Sha256Vectors : public testing::TestWithParam<TSha256Case> {};

TEST_P(Sha256Vectors, GivesTheStandardDigest) {
    EXPECT_EQ(Sha256Hex(GetParam().message), GetParam().digest);
}

// Fed in pieces (each length meeting the 64-byte block's edge in another
// way), the digest is the same.
TEST_P(Sha256Vectors, IsTheSameFedInPiecesOfAnyLength) {
    const std::string& message = GetParam().message;
    for (const std::size_t piece : {1, 2, 3, 55, 56, 63, 64, 65, 127, 128, 129, 4097}) {
        TSha256 sha;
        for (std::size_t at = 0; at < message.size(); at += piece)
            sha.Update(std::string_view(message).substr(at, piece));
        ASSERT_EQ(sha.HexDigest(), GetParam().digest) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sha256, Sha256Vectors,
    testing::Values(
        TSha256Case{"Empty", "",
                    "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        TSha256Case{"Abc", "abc",
                    "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        TSha256Case{"FiftySixBytesPadIntoASecondBlock",
                    "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                    "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        TSha256Case{"TwoBlocks",
                    "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmno"
                    "pqklmnopqrlmnopqrsmnopqrstnopqrstu",
                    "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        TSha256Case{"SixtyFourBytes", std::string(64, 'a'),
                    "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        TSha256Case{"AMillionBytes", std::string(1000000, 'a'),
                    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rq
