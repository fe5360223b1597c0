/*
 * Checks that a ServerRecord read from JSON lays only its accepted members over the values in
 * force, using a record whose visit order differs from its tuple order.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/server_values.h"

namespace Tovrin::Common::Testing {
namespace {

/// A record written out by hand, whose visit names its members in another order than `Fields()` holds them.
struct Reordered {
    int first = 0;
    std::string second;
    int third = 0;

    template <class Visitor>
    void VisitFields(Visitor& visit) {
        visit("third", third);
        visit("second", second);
        visit("first", first);
    }
    auto Fields() { return std::tie(first, second, third); }
    auto Fields() const { return std::tie(first, second, third); }
};

TEST(ServerRecordTest, ARefusedMemberKeepsItsValueInForceWhateverTheOrderOfTheVisit) {
    ServerRecord<Reordered> sent;
    // The raw string leaves \r\n to the JSON parser, which turns it into real control characters.
    JsonReader::Parse(R"({"first": 5, "second": "unit\r\n", "third": -1})",
                      [&sent](JsonReader json) { sent.ReadJson(json); });
    // The visit reaches third first and refuses it. Were refusals matched to the tuple by
    // position, first would stay 1 and third would become -1.
    const Reordered record = sent.Over(Reordered{.first = 1, .second = "kept", .third = 3});
    EXPECT_EQ(record.first, 5) << "taken";
    EXPECT_EQ(record.second, "kept") << "refused for its control characters";
    EXPECT_EQ(record.third, 3) << "refused for being negative";
}

}  // namespace
}  // namespace Tovrin::Common::Testing
