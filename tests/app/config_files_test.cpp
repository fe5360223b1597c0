/*
 * Checks how the game takes configuration from its server: versioned level and common files, the
 * bounds on their contents, and the client configuration with its switches and advertising values.
 * The fixtures script the server's answers, send the same events as the game, let frames pass, and
 * then compare the models, the stored values, the files on disk, the requests and the logged
 * warnings. Much of it concerns refusal: what is wrong in a reply must leave the value in force,
 * while what is right beside it is still taken. Relaunch separates what was merely in memory from
 * what was stored.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <type_traits>

#include "app/app_commands.h"
#include "app/config_model.h"
#include "app/config_utility.h"
#include "app/events.h"
#include "app/resource_tables.h"
#include "app/storage_keys.h"
#include "app/stored_values.h"
#include "app/user_model.h"
#include "app/web_events.h"
#include "engine/core/device.h"
#include "engine/core/file.h"
#include "framework/utils/file_utils.h"
#include "journey/journey_data.h"
#include "klondike/level_config.h"
#include "klondike/level_model.h"
#include "net/server_fixture.h"
#include "strip/strip_data.h"

namespace Tovrin::Common::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

constexpr const char* kLevelFolder = "/static/level/klondike/klondike/";
// A level entry that the game accepts, for tests that need a download to succeed.
constexpr const char* kDeal = "IDpV4GJmMBeoHZa5TCnU1Wc8fO39kYAg6dl0XjSPLE2R7QbKiNhF";
/// Later than the built-in version file.
constexpr std::int64_t kServerTimestamp = 1'800'000'000;

// Holds the scripted server files and the steps shared by the tests of downloads and of the client
// configuration. Tests fill `files` by request path, call Offer to set the answers, and then call
// CheckVersions to see which paths were asked for.
class ConfigFilesTest : public ServerTest {
protected:
    /// Starts the two steps of the version check, as the start-up does, and lets the downloads end.
    std::vector<std::string> CheckVersions() {
        SendCommand<LoadVersionConfigCommand>();
        SendEvent<WebGetVersionConfigEvent>();
        Pass(0.5f);
        std::vector<std::string> targets;
        // Requests are handed over once, so a second check in the same test reports just its own.
        for (const Request& request : TakeRequests()) targets.push_back(request.target);
        return targets;
    }

    /// The server offers the built-in versions with these changes, and answers files from `files`.
    void Offer(const std::map<std::string, std::string>& levelVersions,
               const std::map<std::string, std::string>& commonVersions = {},
               std::int64_t timestamp = kServerTimestamp) {
        // Starting from the built-in record means that a test names just the versions it changes.
        // Names that the record lacks are added, which is how the tests offer unknown and
        // malformed ones.
        VersionConfig offered = GetUtility<ConfigUtility>().GetLocalFile<VersionConfig>("config/configVersion");
        offered.timestamp = timestamp;
        offered.levelBaseUrl.clear();
        for (const auto& [name, version] : levelVersions) offered.klondikeLevels[name] = version;
        for (const auto& [name, version] : commonVersions) offered.common[name] = version;
        const std::string reply = R"({"code":0,"reason":"","data":)" + JsonUtils::ToJson(offered) + "}";
        // The reply is copied into the handler, which outlives this call, while `files` is looked
        // up when a request arrives. A path without an entry gets a 404 with an HTML body, so a
        // test can leave a file missing by not listing it.
        AnswerWith([this, reply](const Request& request) -> std::optional<Reply> {
            if (request.target == "/appcfg") return Reply{200, reply};
            if (files.contains(request.target)) return files.at(request.target);
            return Reply{404, "<html>missing</html>"};
        });
    }

    const FileVersions& HeldLevels() { return GetModel<ConfigModel>().Version.klondikeLevels; }
    std::filesystem::path ConfigFolder() { return Device().DataFolder / "config"; }

    std::map<std::string, Reply> files;
};

TEST_F(ConfigFilesTest, ANewerLevelFileIsFetchedOnceAndUsedAndAnOlderOneIsNever) {
    const std::string newer = std::string(R"({"version":"1.0.1","data":[")") + kDeal + R"("]})";
    files[std::string(kLevelFolder) + "fixedLevels_1.0.1.json"] = {200, newer};
    // Against a built-in 1.0.0 these are one newer, one older and one equal version. Just the
    // newer one may lead to a request.
    Offer({{"fixedLevels", "1.0.1"}, {"randomLevels", "0.9.9"}, {"guideLevels", "1.0.0"}});

    EXPECT_THAT(CheckVersions(), ElementsAre("/appcfg", std::string(kLevelFolder) + "fixedLevels_1.0.1.json"));
    EXPECT_THAT(GetModel<LevelModel>().LevelConfig["fixedLevels"].data, ElementsAre(kDeal));
    EXPECT_EQ(HeldLevels().at("fixedLevels"), "1.0.1");
    EXPECT_EQ(HeldLevels().at("randomLevels"), "1.0.0");
    // The download is kept byte for byte, under a name without the version. The version held is
    // checked separately, in the record.
    EXPECT_EQ(engine::ReadFile(ConfigFolder() / "fixedLevels.json", SIZE_MAX), newer);
    EXPECT_EQ(GetModel<ConfigModel>().Version.timestamp, kServerTimestamp);

    Relaunch();
    // The server still offers 1.0.1, but the record read back after the relaunch already has it,
    // so nothing is downloaded again.
    EXPECT_THAT(CheckVersions(), ElementsAre("/appcfg"));
    EXPECT_THAT(GetUtility<ConfigUtility>().LoadConfig<LevelConfig>("fixedLevels").data, ElementsAre(kDeal));
    EXPECT_EQ(HeldLevels().at("fixedLevels"), "1.0.1");
}

// A bad timestamp spoils itself and not the reply around it. For negative, zero, too old and far
// too late values alike, the level file is still fetched, one warning names the timestamp, and the
// built-in timestamp stays in the record.
TEST_F(ConfigFilesTest, ATimeStampThatIsNoTimeOrOlderThanTheBuiltInOneIsRefusedAndTheDownloadsStay) {
    const std::int64_t builtIn = GetUtility<ConfigUtility>().BuiltInTimestamp();
    const std::string newer = std::string(R"({"version":"1.0.1","data":[")") + kDeal + R"("]})";
    files[std::string(kLevelFolder) + "fixedLevels_1.0.1.json"] = {200, newer};
    std::vector<std::string> warnings;
    for (const std::int64_t timestamp : {std::int64_t{-1}, std::int64_t{0}, builtIn - 1, std::int64_t{1'600'000'000},
                                         std::int64_t{5'000'000'000}, std::int64_t{INT64_MIN}}) {
        // Each round has to start from the built-in files. With the 1.0.1 of the round before
        // still on disk, the new offer would cause no download.
        std::filesystem::remove_all(ConfigFolder());
        Relaunch();
        Offer({{"fixedLevels", "1.0.1"}}, {}, timestamp);
        warnings.clear();
        Log::Listen([&](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
        EXPECT_THAT(CheckVersions(), ElementsAre("/appcfg", std::string(kLevelFolder) + "fixedLevels_1.0.1.json"))
            << timestamp;
        EXPECT_THAT(warnings, ElementsAre(::testing::HasSubstr(std::to_string(timestamp)))) << timestamp;
        EXPECT_EQ(GetModel<ConfigModel>().Version.timestamp, builtIn) << timestamp;
        // Had the refused timestamp been stored, a later launch could take the record for one
        // older than the built-in file and delete the downloads. The second launch also covers
        // what the first one may have written.
        for (int launch = 0; launch < 2; ++launch) {
            Relaunch();
            EXPECT_THAT(CheckVersions(), ElementsAre("/appcfg")) << timestamp;
            EXPECT_EQ(engine::ReadFile(ConfigFolder() / "fixedLevels.json", SIZE_MAX), newer) << timestamp;
            EXPECT_EQ(HeldLevels().at("fixedLevels"), "1.0.1") << timestamp;
        }
    }
}

TEST_F(ConfigFilesTest, AFileThatIsRubbishMissingUnwritableOrBadlyNamedChangesNothing) {
    const std::string stripFile =
        engine::ReadFile(std::filesystem::path(KLONDIKE_SOURCE_DIR) / "content/config/common/strip.json", SIZE_MAX)
            .value_or("");
    // Each file fails in its own way: this one is not JSON, randomLevels has no data, dailyLevels
    // has an entry that is no deal, and guideLevels has no answer here and so gets the 404.
    files[std::string(kLevelFolder) + "fixedLevels_2.0.0.json"] = {200, "<html>Welcome to the hotel wifi</html>"};
    files[std::string(kLevelFolder) + "randomLevels_2.0.0.json"] = {200, R"({"version":"2.0.0"})"};
    files[std::string(kLevelFolder) + "dailyLevels_2.0.0.json"] = {200, R"({"version":"2.0.0","data":["short"]})"};
    // The content is the game's own strip file, so it parses, and what stops it is the write.
    files["/static/common/strip/2.0.0.json"] = {200, stripFile};
    // The names with path separators, the one with a NUL and configVersion itself must not even be
    // requested. The explicit length of 5 keeps the NUL inside the string, where a plain literal
    // would end at it.
    Offer({{"fixedLevels", "2.0.0"},
           {"guideLevels", "2.0.0"},
           {"randomLevels", "2.0.0"},
           {"dailyLevels", "2.0.0"},
           {"../../escape", "2.0.0"},
           {"a/b", "2.0.0"},
           {"a\\b", "2.0.0"},
           {std::string("nul\0x", 5), "2.0.0"},
           {"configVersion", "2.0.0"}},
          {{"strip", "2.0.0"}});
    // The common files cannot be written.
    std::filesystem::create_directories(ConfigFolder());
    // A plain file stands where the folder of that name would have to be, so nothing can be
    // created below it.
    std::ofstream(ConfigFolder() / "common") << "in the way";
    auto& levels = GetModel<LevelModel>().LevelConfig;
    // A copy, since the comparison at the end needs the data from before the check.
    const auto before = levels["fixedLevels"].data;

    const auto targets = CheckVersions();
    EXPECT_THAT(targets, UnorderedElementsAre("/appcfg", std::string(kLevelFolder) + "fixedLevels_2.0.0.json",
                                              std::string(kLevelFolder) + "guideLevels_2.0.0.json",
                                              std::string(kLevelFolder) + "randomLevels_2.0.0.json",
                                              std::string(kLevelFolder) + "dailyLevels_2.0.0.json",
                                              "/static/common/strip/2.0.0.json"));
    for (const auto& [name, version] : HeldLevels()) EXPECT_EQ(version, "1.0.0") << name;
    // The size shows that none of the malformed names entered the record, which the loop over the
    // versions alone would miss if one came in as 1.0.0.
    EXPECT_EQ(HeldLevels().size(), 13u);
    EXPECT_EQ(GetModel<ConfigModel>().Version.common.at("strip"), "1.0.0");
    EXPECT_EQ(levels["fixedLevels"].data, before);
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Device().DataFolder)) {
        if (entry.is_regular_file()) written.push_back(std::filesystem::relative(entry.path(), Device().DataFolder));
    }
    EXPECT_THAT(written, ::testing::IsSupersetOf({"config/configVersion.json", "config/common"}));
    // Matching a part of the name also catches a refused level file left behind under a temporary
    // name.
    EXPECT_THAT(written, ::testing::Each(::testing::Not(::testing::HasSubstr("Levels"))));
    EXPECT_THAT(written, ::testing::Each(::testing::Not(::testing::HasSubstr("escape"))));
}

// Covers three limits on what an offer can make the game do: unknown names are passed over with a
// single warning, ten downloads run at a time, and a record of absurd size is dropped whole.
TEST_F(ConfigFilesTest, OnlyTheFilesThatTheGameReadsAreFetchedAndTenAtATime) {
    constexpr int kUnknownNames = 200;
    constexpr std::size_t kAtOnce = 10;
    // Longer than the wait for a new transfer, so that the first ones still run when the frames go on.
    constexpr auto kHold = std::chrono::milliseconds(1000);
    std::map<std::string, std::string> levels, common;
    std::set<std::string> wanted;
    for (const char* name : LevelRes::All) {
        levels[name] = "2.0.0";
        wanted.insert(std::string(kLevelFolder) + name + "_2.0.0.json");
    }
    for (const char* name : ConfigRes::AllCommon) {
        common[name] = "2.0.0";
        wanted.insert(fmt::format("/static/common/{}/2.0.0.json", name));
    }
    for (int i = 0; i < kUnknownNames; ++i) levels[fmt::format("x{}", i)] = "2";
    // Answering late keeps the first ten transfers open while frames pass, so the count below
    // shows the limit. The 404 at the end means that nothing has to be stored.
    for (const std::string& target : wanted) files[target] = {.status = 404, .delay = kHold};
    Offer(levels, common);
    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        // The failed downloads may log warnings of their own, so just the message about unknown
        // names is collected.
        if (level >= Log::Level::Warning && line.find("the game does not read") != std::string_view::npos)
            warnings.emplace_back(line);
    });

    std::vector<std::string> targets = CheckVersions();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets.front(), "/appcfg");
    // One request for the record and ten for files.
    EXPECT_EQ(targets.size(), 1 + kAtOnce) << "the rest wait";
    EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    // Each round outlasts the hold, so the running transfers end and the frames after it can start
    // the waiting ones.
    for (int round = 0; round < 3; ++round) {
        std::this_thread::sleep_for(kHold);
        Pass(0.2f);
        for (const Request& request : TakeRequests()) targets.push_back(request.target);
    }
    // The first target is the request for the record. The order of the files is left open, but
    // each has to be asked for exactly once.
    EXPECT_THAT(std::vector(targets.begin() + 1, targets.end()), ::testing::UnorderedElementsAreArray(wanted));

    // A record of fifty thousand names is larger than any that the server sends: it is refused whole.
    std::string names;
    for (int i = 0; i < 50'000; ++i) names += fmt::format(R"("x{}":"3",)", i);
    // Each generated name ends in a comma, so the record closes with a real level name. Its
    // version 3 would be worth a download, and the lack of one shows that nothing of the record
    // was used.
    const std::string record = fmt::format(R"({{"code":0,"data":{{"timestamp":{},"klondikeLevels":{{{}"{}":"3"}}}}}})",
                                           kServerTimestamp, names, LevelRes::FixedLevels);
    AnswerWith([&record](const Request&) { return Reply{200, record}; });
    EXPECT_THAT(CheckVersions(), ElementsAre("/appcfg"));
    // Reading and refusing the large record must not hold up a frame for a quarter of a second.
    EXPECT_LT(LongestFrame(), std::chrono::milliseconds(250));
}

/// Every list and count of a content file has a bound, a few times the largest that ships: the shipped files pass,
/// and one entry past the bound refuses the file.
TEST(ContentFiles, AListOrCountPastItsBoundRefusesTheFile) {
    using Json = nlohmann::ordered_json;
    // One way to push a shipped file past a bound: the file's path without its extension, the
    // parser for its type, and a change made in place to the parsed JSON.
    struct Case {
        std::string File;
        std::function<bool(const std::string&)> Parses;
        std::function<void(Json&)> Spoil;
    };
    // Repeats the first entry, so the added ones are as valid as the shipped one and the length is
    // what is wrong. The entry is copied because push_back can move the list's storage and leave a
    // reference dangling.
    const auto grow = [](Json& list, std::size_t size) {
        const Json first = list.front();
        while (list.size() < size) list.push_back(first);
    };
    // New keys count up from 1000. The loop watches the size and not the number of steps, so a key
    // that already exists costs a step without leaving the object too small.
    const auto growObject = [](Json& object, std::size_t size) {
        const Json first = object.begin().value();
        for (int id = 1000; object.size() < size; ++id) object[std::to_string(id)] = first;
    };
    /// The first picture's list of that name that is not empty.
    const auto partsOf = [](Json& file, const char* name) -> Json& {
        for (auto& [id, picture] : file["data"].items()) {
            if (!picture[name].empty()) return picture[name];
        }
        // Throwing ends the test with an error if the shipped file no longer has such a list,
        // instead of letting the case pass untested.
        throw std::invalid_argument(name);
    };
    const auto group = [](Json& file) -> Json& { return file["actData"].begin().value()["levelGroup"][0]; };
    // The type travels as an ordinary argument, because a template argument cannot be written
    // plainly in a call to a lambda. The result hides the differing types behind one signature, so
    // that the cases fit in one vector.
    const auto as = []<class T>(std::type_identity<T>) {
        return [](const std::string& text) { return ConfigUtility::Parse<T>("test", text).has_value(); };
    };
    // The list sizes are one past the bound: 33 entries for a bound of 32, 65 for 64, 129 for 128,
    // 513 for 512, 5001 for 5000 and 17 for 16. The level count is a number in the file rather
    // than a length, and is set to 1,048,576.
    const std::vector<Case> cases = {
        {"common/strip", as(std::type_identity<StripConfig>()), [&](Json& f) { grow(partsOf(f, "clothDepth"), 33); }},
        {"common/strip", as(std::type_identity<StripConfig>()), [&](Json& f) { grow(partsOf(f, "changeParts"), 33); }},
        {"common/strip", as(std::type_identity<StripConfig>()), [&](Json& f) { growObject(f["data"], 65); }},
        {"common/pushMap", as(std::type_identity<PushMapConfigData>()),
         [&](Json& f) { group(f)["levelCount"] = 1 << 20; }},
        {"common/pushMap", as(std::type_identity<PushMapConfigData>()),
         [&](Json& f) {
             Json& groups = f["actData"].begin().value()["levelGroup"];
             while (groups.size() < 129) groups.push_back({{"levelCount", 1}, {"imgLevel", {}}, {"imgIds", {}}});
         }},
        {"common/photo", as(std::type_identity<PhotoConfig>()),
         [&](Json& f) {
             growObject(f["data"], 513);
             // The copies would otherwise share the first photo's id, and the file could be
             // refused for that instead of for its size.
             for (auto& [id, photo] : f["data"].items()) photo["id"] = id;
         }},
        {"newDealLevels2", as(std::type_identity<LevelConfig>()), [&](Json& f) { grow(f["data"], 5001); }},
        {"journeyMaps1", as(std::type_identity<PushMapLevelConfig>()), [&](Json& f) { grow(f["type"][0], 17); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.File);
        const auto shipped = engine::ReadFile(
            std::filesystem::path(KLONDIKE_DATA_DIR) / "server/config" / (each.File + ".json"), SIZE_MAX);
        ASSERT_TRUE(shipped);
        // The untouched file has to pass first, or the refusal after the change would prove
        // nothing.
        EXPECT_TRUE(each.Parses(*shipped));
        Json spoilt = Json::parse(*shipped);
        each.Spoil(spoilt);
        EXPECT_FALSE(each.Parses(spoilt.dump()));
    }
}

TEST_F(ConfigFilesTest, AnAppUpdateWithANewerVersionFileDiscardsOlderDownloads) {
    std::filesystem::create_directories(ConfigFolder());
    // A timestamp of 1 is older than that of any real version file, so the built-in record wins.
    // The level file beside it is well formed and goes because of the record's age.
    std::ofstream(ConfigFolder() / "configVersion.json") << R"({"version":"0.1.0","timestamp":1})";
    std::ofstream(ConfigFolder() / "fixedLevels.json") << R"({"version":"0.1.0","data":[")" << kDeal << R"("]})";
    std::vector<std::string> warnings;
    Log::Listen([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });

    const VersionConfig held = GetUtility<ConfigUtility>().LoadVersionConfig();
    EXPECT_EQ(held.klondikeLevels.size(), 13u);
    EXPECT_THAT(held.common, ElementsAre(Pair("pushMap", "1.0.0"), Pair("photo", "1.0.0"), Pair("strip", "1.0.0")));
    // The whole folder goes, so no file is left without a record that gives its version.
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder()));
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("The downloaded files are deleted")));
}

TEST_F(ConfigFilesTest, TheClientConfigKeepsWhatItsReplyLacks) {
    auto& config = GetModel<ConfigModel>();
    config.AdsConfig.cooldown = 12;
    config.CommonConfig.showGDPR = 1;
    // The replies lack the data, lack both records, are not JSON, or carry an error code. The last
    // has a usable cooldown of 5, which must not be taken, as the code says that the request
    // failed.
    for (const char* reply : {R"({"code":0,"reason":""})", R"({"code":0,"data":{"update":1}})", "rubbish",
                              R"({"code":-1,"data":{"adstrategy":{"cooldown":5}}})"}) {
        AnswerWith([reply](const Request&) { return Reply{200, reply}; });
        SendEvent<WebGetClientConfigEvent>();
        Pass(0.2f);
        EXPECT_EQ(config.AdsConfig.cooldown, 12) << reply;
        EXPECT_EQ(config.CommonConfig.showGDPR, 1u) << reply;
    }

    AnswerWith([](const Request&) {
        // A good reply to the same event does change both values, which shows that the checks
        // above did not pass merely because nothing was read.
        return Reply{200, R"({"code":0,"data":{"adstrategy":{"cooldown":1e12},"funs":{"showGDPR":0}}})"};
    });
    SendEvent<WebGetClientConfigEvent>();
    Pass(0.2f);
    EXPECT_EQ(config.AdsConfig.CooldownSeconds(), INT_MAX);
    EXPECT_EQ(config.CommonConfig.showGDPR, 0u);
    // The value is stored as sent. The limit to the range of an int applies just when
    // CooldownSeconds converts it.
    EXPECT_THAT(Store().GetString(StorageKeys::AdsConfig), ::testing::HasSubstr(R"("cooldown":1000000000000.0,)"));
}

TEST_F(ConfigFilesTest, SwitchesThatTheServerLeavesOutTakeTheirDefaults) {
    auto& config = GetModel<ConfigModel>();
    // The record is present but has a single switch, so showBeautyBg has to come from its default
    // of 1 and not from a zeroed member.
    AnswerWith([](const Request&) { return Reply{200, R"({"code":0,"data":{"funs":{"showGDPR":1}}})"}; });
    SendEvent<WebGetClientConfigEvent>();
    Pass(0.2f);
    EXPECT_EQ(config.CommonConfig.showGDPR, 1u);
    EXPECT_EQ(config.CommonConfig.showBeautyBg, 1u);

    // The same rule for a stored record: the switch it lacks reads as 1, while the 2 it does hold
    // becomes UseB.
    Store().SetString(StorageKeys::CommonConfig, R"({"bonusTest":2})");
    Relaunch();
    EXPECT_EQ(GetModel<ConfigModel>().CommonConfig.showBeautyBg, 1u);
    EXPECT_EQ(GetModel<ConfigModel>().CommonConfig.bonusTest, ABTest::UseB);
}

/// One value of the client configuration, by the record that holds it ("" for the reply's own members).
struct SentValue {
    std::string Record;
    std::string Key;
    // Raw JSON text that goes into the reply as it stands, so a string value brings its own
    // quotes.
    std::string Json;
};

// Sends one value at a time and compares what the game holds before and after. The constructor
// sets known values and starts to collect warnings and update requests; Held reads a value back,
// and ExpectHeldAfterSending does the sending and the checks.
class ClientConfigValuesTest : public ConfigFilesTest {
protected:
    ClientConfigValuesTest() {
        auto& config = GetModel<ConfigModel>();
        // Set to values of the test's own, so that a refused value that fell back to a default
        // would show as a change.
        config.AdsConfig = {.cooldown = 12,
                            .freeDealsAfterLaunch = 2,
                            .bringToFrontThreshold = 4,
                            .freeDealsForNewUser = 5,
                            .protectI2RWonCount = 7,
                            .showAppOpenAd = 1,
                            .serverBannerAdId = "unit-1",
                            .singleDayMaxInterstitialAdCount = 50,
                            .bonusTimeDuration = 100};
        config.CommonConfig = {.showBeautyBg = 0, .bonusTest = ABTest::UseA, .showGDPR = 1};
        // Held compares the models with the store, so both have to agree before the first reply.
        config.SaveAdsConfig();
        config.SaveCommonConfig();
        Log::Listen([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
        RegisterEvent<ShowUpdatePanelEvent>([this](const ShowUpdatePanelEvent& e) { update = e.Priority; });
    }

    /// The value of the key that the game holds, which is also the stored one.
    nlohmann::json Held(const SentValue& value) const {
        // The update priority is not part of either record. It is known from the last event that
        // carried it.
        if (value.Key == "update") return static_cast<int>(update);
        const auto& config = GetModel<ConfigModel>();
        const bool isCommon = value.Record == "funs";
        const std::string held =
            isCommon ? JsonUtils::ToJson(config.CommonConfig) : JsonUtils::ToJson(config.AdsConfig);
        // Compares the whole records as text, so a value that reached the model but not the store
        // fails here, whichever key was asked for.
        EXPECT_EQ(held, Store().GetString(isCommon ? StorageKeys::CommonConfig : StorageKeys::AdsConfig));
        return nlohmann::json::parse(held).at(value.Key);
    }

    /// Sends the value beside an allowed one in the same record, and checks that the game then holds `held`, with
    /// this many warnings that name the key.
    void ExpectHeldAfterSending(const SentValue& value, const nlohmann::json& held, std::size_t warningCount) {
        SCOPED_TRACE(value.Key + " = " + value.Json.substr(0, 20));
        // The companion must not have the key under test, or the reply would hold that key twice.
        // That is why funTimeTest is paired with propTest140. A member of the reply itself gets a
        // companion in adstrategy.
        const SentValue companion = value.Record != "funs"       ? SentValue{"adstrategy", "nativeBannerAdCd", "11"}
                                    : value.Key == "funTimeTest" ? SentValue{"funs", "propTest140", "1"}
                                                                 : SentValue{"funs", "funTimeTest", "2"};
        const std::string member = fmt::format(R"("{}":{})", value.Key, value.Json);
        const std::string beside = fmt::format(R"("{}":{})", companion.Key, companion.Json);
        // An update of 7 gives {"adstrategy":{"nativeBannerAdCd":11},"update":7}, and a showGDPR
        // of 77 gives {"funs":{"funTimeTest":2,"showGDPR":77}}. Doubled braces stand for single
        // ones in a format string.
        const std::string data = value.Record.empty()
                                     ? fmt::format(R"({{"adstrategy":{{{}}},{}}})", beside, member)
                                     : fmt::format(R"({{"{}":{{{},{}}}}})", value.Record, beside, member);
        AnswerWith([data](const Request&) { return Reply{200, R"({"code":0,"data":)" + data + "}"}; });
        // Cleared just before sending, so the count covers this reply alone.
        warnings.clear();
        SendEvent<WebGetClientConfigEvent>();
        Pass(0.2f);

        EXPECT_EQ(Held(value), held);
        EXPECT_EQ(Held(companion), nlohmann::json::parse(companion.Json)) << "the allowed value beside it is taken";
        ASSERT_EQ(warnings.size(), warningCount) << ::testing::PrintToString(warnings);
        for (const std::string& warning : warnings) {
            EXPECT_THAT(warning, ::testing::HasSubstr("The server sent " + value.Key + " = "));
            // Some of the values sent are thousands of characters long, and a warning must not
            // copy them whole into the log.
            EXPECT_LT(warning.size(), 400u) << "a long value is cut short";
        }
    }

    std::vector<std::string> warnings;
    UpdatePriority update = UpdatePriority::PromptUpdate;
};

TEST_F(ClientConfigValuesTest, AValueThatCannotBeWhatItsKeyMeansIsRefusedWithOneWarningAndTheValueInForceStays) {
    // Long values, though within the most that a reply of the client configuration may hold.
    const std::string manyOnes = [] {
        std::string text = "[1";
        for (int one = 1; one < 1'500; ++one) text += ",1";
        return text + "]";
    }();
    // Several numbers would look valid after a careless cast to 32 bits: 4294967298 would become
    // 2, 4294967297 would become 1, 4294967296 would become 0 and 4294967295 would become -1. 1e39
    // is past the largest float, and 257 characters are one more than the longest id allowed.
    const std::vector<SentValue> refused = {
        {"adstrategy", "cooldown", "-1e30"},
        {"adstrategy", "bringToFrontThreshold", "1e39"},
        {"adstrategy", "freeDealsForNewUser", "4294967295"},
        {"adstrategy", "protectI2RWonCount", "-1"},
        {"adstrategy", "freeDealsAfterLaunch", R"("many")"},
        {"adstrategy", "singleDayMaxInterstitialAdCount", "4294967295"},
        {"adstrategy", "bonusTimeDuration", "-18000"},
        {"adstrategy", "showAppOpenAd", "77"},
        {"adstrategy", "serverBannerAdId", '"' + std::string(257, 'u') + '"'},
        {"adstrategy", "serverBannerAdId", R"("unit\r\n2")"},
        {"funs", "showGDPR", "77"},
        {"funs", "showBeautyBg", "2"},
        {"funs", "bonusTest", "3"},
        {"funs", "bonusTest", "-1"},
        {"funs", "bonusTest", "4294967298"},
        {"funs", "funTimeTest", "4294967296"},
        {"", "update", "7"},
        {"", "update", "4294967297"},
        // Whole values are described by their type and start alone.
        {"adstrategy", "cooldown", std::string(60, '[') + std::string(60, ']')},
        {"adstrategy", "cooldown", manyOnes},
        {"funs", "bonusTest", R"({"a":")" + std::string(3'000, 'a') + R"("})"},
    };
    for (const SentValue& value : refused) {
        // A reply whose update cannot be read asks for none.
        const nlohmann::json inForce = value.Key == "update" ? nlohmann::json(0) : Held(value);
        // The value in force was read before sending, so this also notices a refused value that is
        // reset or clamped.
        ExpectHeldAfterSending(value, inForce, 1);
    }
}

TEST_F(ClientConfigValuesTest, EveryValueThatItsKeyCanMeanIsTaken) {
    // The near side of the same limits: the largest int, an id of exactly 256 characters, an empty
    // id and zeros where zero has a meaning. A count may be written as 3.0, since it is still a
    // whole number.
    const std::vector<std::pair<SentValue, nlohmann::json>> allowed = {
        {{"adstrategy", "cooldown", "0"}, 0.0},
        {{"adstrategy", "cooldown", "1e12"}, 1e12},
        {{"adstrategy", "bringToFrontThreshold", "2.5"}, 2.5},
        {{"adstrategy", "freeDealsForNewUser", "2147483647"}, 2147483647},
        {{"adstrategy", "protectI2RWonCount", "0"}, 0},
        {{"adstrategy", "freeDealsAfterLaunch", "3.0"}, 3},
        {{"adstrategy", "latestCanActivePlayGameEnterBonusTime", "0"}, 0},
        {{"adstrategy", "showAppOpenAd", "0"}, 0},
        {{"adstrategy", "nativeBannerAd", "1"}, 1},
        {{"adstrategy", "serverBannerAdId", '"' + std::string(256, 'u') + '"'}, std::string(256, 'u')},
        {{"adstrategy", "serverBannerAdId", R"("")"}, ""},
        {{"funs", "showGDPR", "0"}, 0},
        {{"funs", "showBeautyBg", "1"}, 1},
        {{"funs", "bonusTest", "0"}, 0},
        {{"funs", "propTest140", "2"}, 2},
        {{"", "update", "1"}, 1},
        {{"", "update", "2"}, 2},
    };
    // Acceptance has to be silent, so no warning is allowed.
    for (const auto& [value, taken] : allowed) ExpectHeldAfterSending(value, taken, 0);
}

TEST_F(ConfigFilesTest, ACooldownOutsideTheRangeOfAnIntSaturates) {
    // The fraction is cut off, not rounded. C++ leaves the conversion of a float outside the range
    // of int undefined, so the huge values, infinity and NaN each need a defined result.
    const std::vector<std::pair<float, int>> cases = {
        {29.9f, 29}, {1e12f, INT_MAX}, {-1e12f, INT_MIN}, {INFINITY, INT_MAX}, {NAN, 0}};
    for (const auto& [cooldown, seconds] : cases) {
        EXPECT_EQ(AdsConfig{.cooldown = cooldown}.CooldownSeconds(), seconds) << cooldown;
    }
}

TEST_F(ConfigFilesTest, DamagedStoredValuesReadAsTheirDefaults) {
    for (const char* key : {StorageKeys::AdsConfig, StorageKeys::CommonConfig, StorageKeys::AdRewardUnlockBg,
                            StorageKeys::DailyChallengeList, StorageKeys::FirstDayRevenueRecord}) {
        // An object cut off in the middle of a key, as a parser would meet it after an incomplete
        // write.
        Store().SetString(key, "{\"damaged");
    }
    // A number with letters after it. It has to read as 0 and not as the 12 at its start.
    Store().SetString(StorageKeys::FirstDayRevenue, "12abc");
    // The models read the store when the game starts, so the damage has no effect before this.
    Relaunch();

    const auto& config = GetModel<ConfigModel>();
    EXPECT_EQ(config.AdsConfig.cooldown, AppConfig::AdsConfigDefault.cooldown);
    EXPECT_EQ(config.CommonConfig.showGDPR, AppConfig::CommonConfig.showGDPR);
    EXPECT_THAT(GetModel<UserModel>().AdRewardUnlockBg, IsEmpty());
    EXPECT_EQ(ParseRevenue(GetModel<UserModel>().FirstDayRevenue.Value()), 0);
    // A well-formed amount still reads as itself, so the 0 above comes from the damage.
    EXPECT_EQ(ParseRevenue("0.25"), 0.25);
    // Nothing stored was overwritten by reading it.
    EXPECT_EQ(Store().GetString(StorageKeys::AdsConfig), "{\"damaged");
}

}  // namespace
}  // namespace Tovrin::Common::Testing
