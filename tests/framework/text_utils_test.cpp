/*
 * Pins down Excerpt's output: control bytes, bytes above ASCII and backslashes become \x with two
 * hex digits, and cut text ends with its full size.
 */
#include "framework/utils/text_utils.h"

#include <gtest/gtest.h>

namespace Tovrin::Framework {
namespace {

TEST(Excerpt, KeepsALogLineReadableWhateverTheBytes) {
    const struct {
        // A std::string, so that a case can hold a zero byte.
        std::string Text;
        std::size_t Most;
        std::string Expected;
    } cases[] = {
        {R"({"code":0})", 160, R"({"code":0})"},
        {std::string("a\nb\x1b[2Jc\0d", 10), 160, R"(a\x0ab\x1b[2Jc\x00d)"},
        {"\xff\x80\\", 160, R"(\xff\x80\x5c)"},
        {"abcdefgh", 3, "abc... (8 bytes)"},
        {"", 3, ""},
    };
    for (const auto& [text, most, expected] : cases) EXPECT_EQ(Excerpt(text, most), expected) << text;
}

}  // namespace
}  // namespace Tovrin::Framework
