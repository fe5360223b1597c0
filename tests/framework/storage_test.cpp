/*
 * Checks how records, settings and observable properties survive being written and read back.
 * Records pass through FormJson and ToJson, which are lenient about types but strict about ranges.
 * Settings go through the store, either by the storage helper or by properties that read and write
 * a key themselves. The tests concentrate on odd input: wrong types, numbers beyond their range,
 * nulls and missing keys.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <map>

#include "engine/store/key_value_store.h"
#include "engine/stored_values.h"
#include "framework/architecture/persisted_property.h"
#include "framework/utils/ordered_map.h"
#include "framework/utils/storage_utillity.h"
#include "framework_fixture.h"

namespace Tovrin {
namespace {

using namespace JsonUtils;
using ::testing::ElementsAre;

// The gap before 8 tells names from positions. As a map key the enum is written by name, as a
// plain member by number.
enum class Pile { Waste, Stock = 8 };
ENUM_NAMES(Pile, Waste, Stock)

struct Move {
    Pile from = Pile::Waste;
    float delay = 0.5f;
    JSON_FIELDS(from, delay)
};

struct Save {
    int version = 3;
    std::string name;
    OrderedMap<Pile, std::vector<int>> piles;
    std::stack<std::stack<Move>> undo;
    std::optional<bool> seen;
    JSON_FIELDS(version, name, piles, undo, seen)
};

using StorageTest = FrameworkTest;

TEST_F(StorageTest, RecordsKeepTheirOrderThroughJson) {
    // Stock comes before Waste although its value is larger, so only a map that keeps the order of
    // insertion can reproduce the text. The first element of an array is the top of its stack.
    const std::string text = R"({"version":1,"name":"é","piles":{"Stock":[1,2],"Waste":[]},)"
                             R"("undo":[[{"from":8,"delay":0.1},{"from":0,"delay":2.0}],[]],"seen":null})";
    const auto save = FormJson<Save>(text);
    EXPECT_EQ(save.undo.top().top().from, Pile::Stock);
    EXPECT_THAT(save.piles.at(Pile::Stock), ElementsAre(1, 2));
    EXPECT_EQ(ToJson(save), text);
}

TEST_F(StorageTest, ReadingToleratesMissingUnknownAndLooselyTypedMembers) {
    // Member names match in any case, 7 becomes a text, the key 8 stands for Stock, "4" and 5.0
    // become integers, and 1 becomes true. The absent version keeps its 3 and the unknown member
    // is dropped.
    const auto save = FormJson<Save>(R"({"NAME":7,"piles":{"8":["4",5.0]},"undo":null,"seen":1,"extra":[]})");
    EXPECT_EQ(ToJson(save), R"({"version":3,"name":"7","piles":{"Stock":[4,5]},"undo":[],"seen":true})");
}

TEST_F(StorageTest, BadJsonThrowsOrEmptiesTheData) {
    // One bad member condemns the whole record here. The last number does not even fit a signed
    // 64-bit integer, whereas one that merely exceeds its int is handled member by member in the
    // range test below.
    for (const char* text : {"", "{", "null", "[]", R"({"version":"x"})", R"({"version":null})", R"({"version":1e999})",
                             R"({"piles":{"Hand":[]}})", R"({"undo":{}})", R"({"version":18446744073709551615})"}) {
        EXPECT_THROW(FormJson<Save>(text), JsonError) << text;
        // Starts with a name so that the emptying is visible: the overload that fills an existing
        // record resets it on failure and returns false.
        Save save{.name = "old"};
        EXPECT_FALSE(FormJson(text, save)) << text;
        EXPECT_EQ(save.name, "");
    }
}

struct Progress {
    int wins = 7;
    unsigned shown = 2;
    std::int64_t since = 5;
    int offset = 0;
    int sound = 1;
    std::optional<int> best;
    std::vector<std::vector<int>> layers;
    std::map<std::string, int> perMap;
    std::vector<Move> moves;
    std::string name;

    // Numbers must not be negative unless their member is listed here.
    static constexpr std::tuple Signed{&Progress::offset};
    // Members listed here accept only 0 and 1.
    static constexpr std::array Switches{&Progress::sound};

    JSON_FIELDS(wins, shown, since, offset, sound, best, layers, perMap, moves, name)
};

TEST_F(StorageTest, ANumberOutOfItsRangeRefusesOnlyItsMemberWhichKeepsItsDefault) {
    std::vector<std::string> warnings;
    Log::Listen([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    struct Case {
        const char* member;
        const char* value;
        const char* stays;  // The member as it is written after the read.
        const char* named;  // The member that the warning names: the one that holds the number.
    };
    // A bad number inside a container resets the whole container, as with layers, but inside a
    // record it costs only that record's own member. 4294967304 is 2^32 + 8, which cut to 32 bits
    // would pass for Stock; it is refused and from stays 0.
    for (const auto& [member, value, stays, named] : std::initializer_list<Case>{
             {"wins", "-2147483648", "7", "wins"},
             {"wins", "-1", "7", "wins"},
             {"wins", "2147483648", "7", "wins"},
             {"wins", "4294967296", "7", "wins"},
             {"shown", "-1", "2", "shown"},
             {"shown", "4294967295", "2", "shown"},
             {"since", "-1", "5", "since"},
             {"sound", "2", "1", "sound"},
             {"sound", "-1", "1", "sound"},
             {"best", "-3", "null", "best"},
             {"layers", "[[1,2],[3,-4]]", "[]", "layers"},
             {"perMap", R"({"a":1,"b":-1})", "{}", "perMap"},
             {"moves", R"([{"from":4294967304,"delay":2}])", R"([{"from":0,"delay":2.0}])", "from"},
         }) {
        // The members on either side of the tested one show that reading carries on past a
        // refusal.
        const std::string text = fmt::format(R"({{"name":"kept","{}":{},"offset":-9}})", member, value);
        warnings.clear();
        const auto progress = FormJson<Progress>(text);
        EXPECT_THAT(warnings, ElementsAre(::testing::HasSubstr(fmt::format("member {} =", named)))) << text;
        const std::string written = ToJson(progress);
        EXPECT_THAT(written, ::testing::HasSubstr(fmt::format(R"("{}":{})", member, stays))) << text;
        EXPECT_EQ(progress.name, "kept") << text;
        EXPECT_EQ(progress.offset, -9) << text;
    }
    // The outermost values that are still accepted. The unsigned member also ends at 2147483647,
    // as 4294967295 was refused above.
    const std::string ends = R"({"wins":2147483647,"shown":2147483647,"since":9223372036854775807,)"
                             R"("offset":-2147483648,"sound":0,"best":0,"layers":[[0]],"perMap":{"a":0}})";
    const auto progress = FormJson<Progress>(ends);
    EXPECT_EQ(ToJson(progress), ToJson(FormJson<Progress>(ToJson(progress))));
    EXPECT_EQ(progress.wins, INT_MAX);
    EXPECT_EQ(progress.since, INT64_MAX);
    EXPECT_EQ(progress.offset, INT_MIN);
    EXPECT_EQ(progress.sound, 0);
    // The same rule for a map key: 2^32 + 8 is not taken for 8, and the map stays empty while the
    // name is read.
    const auto save = FormJson<Save>(R"({"version":4294967296,"piles":{"4294967304":[]},"name":"n"})");
    EXPECT_EQ(save.version, 3);
    EXPECT_TRUE(save.piles.empty());
    EXPECT_EQ(save.name, "n");
    // Without a surrounding record there is no member that could keep a default, so the error
    // reaches the caller.
    EXPECT_THROW(FormJson<std::vector<int>>("[1,-1]"), JsonRangeError);
    using Counts = std::map<std::string, int>;
    EXPECT_THROW(FormJson<Counts>(R"({"a":4294967296})"), JsonRangeError);
}

TEST_F(StorageTest, AStoredNullIsTheDefaultUnlessTheTypeCanBeAbsent) {
    const Common::StorageUtillity storage;
    // Nothing is stored yet, so the given default is returned. After the save the key holds a
    // null, which an optional reads as absent and a vector as a reason for its default.
    EXPECT_EQ(storage.LoadJson<std::optional<int>>("key", 4), 4);
    storage.SaveJson("key", std::optional<int>());
    EXPECT_EQ(storage.LoadJson<std::optional<int>>("key", 4), std::nullopt);
    EXPECT_THAT(storage.LoadJson("key", std::vector{1}), ElementsAre(1));
}

TEST_F(StorageTest, OnlyOneIsTrue) {
    Store().SetInt("flag", 2);
    // The stored 2 counts as false even though the default is true; the default serves only a
    // missing key.
    EXPECT_FALSE(Common::StorageUtillity().LoadBool("flag", true));
    EXPECT_FALSE(PlayerPrefsBooleanProperty("flag", true).Value());
    EXPECT_TRUE(PlayerPrefsBooleanProperty("missing", true).Value());
}

TEST_F(StorageTest, NumbersAreReadFromEitherNumericClassAndTextsGiveTheDefault) {
    struct Case {
        KeyValueStore::Value stored;
        int asInt;
        float asFloat;
    };
    constexpr int kIntDefault = -7;
    constexpr float kFloatDefault = -7.5f;
    // Reading a float as an int cuts towards zero, so -2.5 gives -2, and stops at the ends of the
    // int range.
    const Case cases[] = {
        {80, 80, 80.0f},
        {3.75f, 3, 3.75f},
        {-2.5f, -2, -2.5f},
        {1e12f, INT_MAX, 1e12f},
        {-1e12f, INT_MIN, -1e12f},
        {INFINITY, INT_MAX, INFINITY},
        {"80", kIntDefault, kFloatDefault},
        {"", kIntDefault, kFloatDefault},
    };
    const Common::StorageUtillity storage;
    for (const Case& each : cases) {
        fixtures::StoreValues({{"number", each.stored}});
        const std::string shown = std::visit([](const auto& value) { return fmt::format("{}", value); }, each.stored);
        EXPECT_EQ(storage.LoadInt("number", kIntDefault), each.asInt) << shown;
        EXPECT_EQ(storage.LoadFloat("number", kFloatDefault), each.asFloat) << shown;
    }
    // Kept out of the table because NaN never equals itself, so the float column could not be
    // compared.
    fixtures::StoreValues({{"number", NAN}});
    EXPECT_EQ(storage.LoadInt("number", kIntDefault), kIntDefault) << "not a number";
    fixtures::StoreValues({{"flag", 1.0f}});
    EXPECT_TRUE(storage.LoadBool("flag"));
}

TEST_F(StorageTest, APersistedPropertyWritesItsFirstSetAndThenOnlyChanges) {
    PlayerPrefsIntProperty wins("wins", 7);
    // Constructing the property with a default writes nothing.
    EXPECT_FALSE(Store().Has("wins"));
    std::vector<int> storedWhenTold;
    // Reads the store from inside the handler, which proves that the value is written before the
    // handlers are told.
    wins.Bind([&](int) { storedWhenTold.push_back(Store().GetInt("wins", 0)); });
    // The first set is written though it equals the default, the second is no change, and the
    // increment stores 8.
    wins = 7;
    wins = 7;
    ++wins;
    EXPECT_THAT(storedWhenTold, ElementsAre(7, 8));
}

TEST_F(StorageTest, ACounterStopsAtTheEndsOfItsRange) {
    BindableProperty<int> moves(INT_MAX);
    moves += 1;
    EXPECT_EQ(moves.Value(), INT_MAX);
    // INT_MAX + INT_MIN is exactly -1, so nothing is clamped here; the next addition would pass
    // the lower end and stops there.
    moves += INT_MIN;
    EXPECT_EQ(moves.Value(), -1);
    moves += INT_MIN;
    EXPECT_EQ(moves.Value(), INT_MIN);

    // A stored float far beyond the range is read as INT_MAX, so the additions below have no room
    // left.
    Store().SetFloat("clicks", 1e30f);
    PlayerPrefsIntProperty clicks("clicks");
    ++clicks;
    clicks += 2;
    EXPECT_EQ(clicks.Value(), INT_MAX);
    clicks = INT_MIN;
    clicks -= 1;
    clicks += -1;
    EXPECT_EQ(clicks.Value(), INT_MIN);
    EXPECT_EQ(Store().GetInt("clicks"), INT_MIN);
    // The result is exactly 0, although negating INT_MIN on its own would overflow an int.
    clicks -= INT_MIN;
    EXPECT_EQ(clicks.Value(), 0);
}

TEST_F(StorageTest, ALongIsStoredAsDecimalText) {
    PlayerPrefsLongProperty("time").SetValue(-5'000'000'000);
    EXPECT_EQ(Store().GetString("time", ""), "-5000000000");
    EXPECT_EQ(PlayerPrefsLongProperty("time").Value(), -5'000'000'000);
    // A single stray character rejects the whole text; the leading 12 is not used.
    Store().SetString("time", "12x");
    EXPECT_EQ(PlayerPrefsLongProperty("time", -1).Value(), -1);
}

TEST(BindableProperty, TellsItsHandlersOfChangesOnly) {
    BindableProperty<float> scale(1);
    int calls = 0;
    // Registering calls the handler once at once. Of the assignments only the first NaN counts as
    // a change: the second is treated as equal, although NaN compares unequal to itself.
    scale.RegisterWithInitValue([&](float) { ++calls; });
    scale = 1;
    scale = NAN;
    scale = NAN;
    scale.SetValueWithoutEvent(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(scale.Value(), 3);
}

}  // namespace
}  // namespace Tovrin
