#include "core/settings_window/md5.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tolvane::settings_window {
namespace {

struct Vector {
    std::string input;
    const char* digest;
    friend void PrintTo(const Vector& v, std::ostream* os) { *os << v.input.size() << " bytes"; }
};

class Md5Vectors : public testing::TestWithParam<Vector> {};

TEST_P(Md5Vectors, GivesTheKnownDigest) { EXPECT_EQ(md5Hex(GetParam().input), GetParam().digest); }

// The test suite of RFC 1321, appendix A.5.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Vectors,
    testing::Values(Vector{"", "d41d8cd98f00b204e9800998ecf8427e"}, Vector{"a", "0cc175b9c0f1b6a831c399e269772661"},
                    Vector{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                    Vector{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                    Vector{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
                    Vector{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                           "d174ab98d277d9f5a5611c2c9f419d9f"},
                    Vector{"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
                           "0",
                           "57edf4a22be3c955ac49da2e2107b67a"}));

// Where the padding needs one block or two, and bytes with the high bit set (code page 936
// text): a signed char would spoil every digest of a Chinese directory.
INSTANTIATE_TEST_SUITE_P(Padding, Md5Vectors,
                         testing::Values(Vector{std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
                                         Vector{std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
                                         Vector{std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
                                         Vector{std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
                                         Vector{"D:\\\xb9\xa4\xbe\xdf\\Tolvane", "568944777823957606daa9700de340e0"}));

}  // namespace
}  // namespace tolvane::settings_window
