#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/json_reader.h"

namespace engine {
namespace {

std::string Nested(int depth, std::string_view inside = "") {
    return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
}

// Arrays and objects nest at most 64 deep; deeper text is refused as it is read, deep in a member or at the top, and a
// refusal is a parse error like any other.
TEST(JsonReader, RefusesTextThatNestsDeeperThanTheLimit) {
    EXPECT_EQ(ParseJson(Nested(kJsonDepthLimit, "7")).dump(), Nested(kJsonDepthLimit, "7"));
    EXPECT_NO_THROW(ParseJson(R"({"a":)" + Nested(kJsonDepthLimit - 1) + "}"));
    for (const std::string& text : {Nested(kJsonDepthLimit + 1), R"({"a":)" + Nested(kJsonDepthLimit) + "}",
                                    R"({"deep":)" + Nested(100'000) + R"(,"after":1})"}) {
        SCOPED_TRACE(text.substr(0, 20));
        EXPECT_THAT([&] { ParseJson(text); },
                    ::testing::ThrowsMessage<Json::parse_error>(::testing::HasSubstr("nests deeper than 64")));
    }
    EXPECT_THROW(ParseJson("{\"a\":"), Json::parse_error);
}

// A description is the type and the start of the value, in printable ASCII and within its budget however large or
// deep the value is.
TEST(JsonReader, DescribesAValueByItsTypeAndAShortStart) {
    Json wide = Json::array();
    for (int one = 0; one < 100'000; ++one) wide.push_back(1);
    const struct {
        Json Value;
        std::string Described;
    } cases[] = {
        {Json::parse(R"({"a":[1,null]})"), R"(object {"a":[1,null]})"},
        {Json(2.5), "number 2.5"},
        {Json("caf\xc3\xa9\n"), R"(string "caf\u00e9\n")"},
        {wide, "array [" + std::string("1,1,1,1,1,1,1,1,1,1").substr(0, 19) + "..."},
        {ParseJson(Nested(kJsonDepthLimit)), "array " + std::string(20, '[') + "..."},
        {Json(std::string(1'000'000, 'z')), "string \"" + std::string(19, 'z') + "..."},
    };
    for (const auto& each : cases) EXPECT_EQ(DescribeJson(each.Value, 20), each.Described);
    EXPECT_LT(DescribeJson(wide).size(), 200u);
}

}  // namespace
}  // namespace engine
