#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/bundle.h"
#include "engine/core/file.h"
#include "engine/engine.h"
#include "engine/store/store_file.h"
#include "engine/stored_zip.h"
#include "play/driver_process.h"
#include "play/misbehaving_server.h"
#include "play/table_hand.h"
#include "play/table_snapshot.h"

namespace play {
namespace {

namespace fs = std::filesystem;
using Values = engine::KeyValueStore::Values;

/// The cases of each table in the quick check; KLONDIKE_DAMAGE_ALL=1 runs every one of them.
constexpr int kQuickCases = 3;
constexpr const char* kMoveTime = "wait 0.8";
/// Card taps in the brief play after the start.
constexpr int kTapsPerPlay = 4;
/// The journey opens after a few wins; the tour starts with it open, so that its lists and pictures are fetched.
constexpr const char* kJourneyLockKey = "UnlockPushMapNeedLevel";
/// The tour of a first visit: each entrance, then the buttons behind it that fetch files (the strip's help, a strip
/// picture, the journey's level).
const std::vector<std::pair<const char*, std::vector<const char*>>> kTour{
    {"game", {"OnClickSolution"}},
    {"themes", {}},
    {"hint", {}},
    {"magic", {}},
    {"game", {"OnClickNewDeal"}},
    {"strip_entrance", {"ok", "btn_viewOrPlay"}},
    {"btn_pushMap", {"btn_album"}},
    {"btn_pushMap", {"OnClickPlay", "OnClickBtn"}},
};
/// The longest random value.
constexpr int kMostRandomBytes = 200;

/// The three ways a value or a file is damaged.
enum class Damage { Truncated, Mistyped, Random };
constexpr std::array kDamages{Damage::Truncated, Damage::Mistyped, Damage::Random};
constexpr std::array kDamageNames{"truncated", "mistyped", "random"};

bool RunsEveryCase() {
    const char* all = std::getenv("KLONDIKE_DAMAGE_ALL");
    return all && *all && std::string_view(all) != "0";
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(std::mt19937& random) {
    std::string bytes(std::uniform_int_distribution<int>(1, kMostRandomBytes)(random), '\0');
    for (char& byte : bytes) byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    return bytes;
}

/// A file cut in half, the same file in another format, or noise.
std::string Damaged(const std::string& bytes, Damage damage, std::mt19937& random) {
    switch (damage) {
        case Damage::Truncated:
            return bytes.substr(0, bytes.size() / 2);
        case Damage::Mistyped:
            return bytes.starts_with("{") || bytes.starts_with("[") ? R"("a text where a list belongs")"
                                                                    : R"({"code":0,"data":[]})";
        case Damage::Random:
            return RandomBytes(random);
    }
    return bytes;
}

/// A stored value cut short, stored as another type, or noise of its own type.
engine::KeyValueStore::Value Damaged(const engine::KeyValueStore::Value& value, Damage damage, std::mt19937& random) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        if (damage == Damage::Mistyped) return 7;
        return Damaged(*text, damage, random);
    }
    if (damage == Damage::Mistyped) return std::string("seven");
    if (damage == Damage::Truncated) {
        return std::holds_alternative<int>(value) ? std::get<int>(value) / 10 : std::get<float>(value) / 10;
    }
    if (std::holds_alternative<int>(value)) return static_cast<int>(random());
    return std::uniform_real_distribution<float>(-3e38f, 3e38f)(random);
}

Values ReadStore(const fs::path& folder) {
    return engine::StoreFile(folder / "store.db").Read();
}

void WriteStore(const fs::path& folder, const Values& values) {
    std::set<std::string> keys;
    for (const auto& [key, value] : values) keys.insert(key);
    engine::StoreFile store(folder / "store.db");
    for (const auto& [key, value] : store.Read()) keys.insert(key);
    store.Write(keys, values);
}

/// What one brief play found: the first fault, the log, and the store it left.
struct Outcome {
    std::string Fault;
    std::string Log;
    Values Store;
};

/// A game on one data folder, played briefly as a player who just wants a table: past the consent and whatever else
/// stands before the table, a few card taps, an undo, and an orderly quit.
class BriefPlay {
public:
    BriefPlay(fs::path folder, std::string server) : folder_(std::move(folder)), server_(std::move(server)) {}

    /// Plays, with a tour of the themes, the strip and the journey when `tour` is set, so that their files come.
    Outcome Play(bool tour) {
        Outcome outcome;
        // The log lives outside the data folder, which may take no writes.
        static int plays = 0;
        const fs::path log = fs::temp_directory_path() / fmt::format("klondike-damage-{}-{}.log", getpid(), plays++);
        try {
            std::vector<std::string> flags{"--data-dir", folder_.string(), "--now", "2024-03-05T10:00:00"};
            if (!deviceId_.empty()) flags.insert(flags.end(), {"--device-id", deviceId_});
            if (!server_.empty()) flags.insert(flags.end(), {"--server", server_});
            driver_ = std::make_unique<DriverProcess>(flags, log, launcher_);
            outcome.Fault = PlayTable(tour);
            if (outcome.Fault.empty() && driver_->Send("quit").at("ok") != true) outcome.Fault = "quit refused";
            if (const int code = driver_->Finish(); outcome.Fault.empty() && code != 0) {
                outcome.Fault = fmt::format("the driver ended with code {}", code);
            }
        } catch (const std::exception& error) {
            outcome.Fault = error.what();
        }
        driver_.reset();
        if (afterQuit_) afterQuit_();
        if (outcome.Fault.empty()) outcome.Fault = StoredTableFault(folder_);
        outcome.Log = engine::ReadFile(log, SIZE_MAX).value_or("");
        fs::remove(log);
        if (fs::exists(folder_ / "store.db")) outcome.Store = ReadStore(folder_);
        return outcome;
    }

private:
    std::string PlayTable(bool tour) {
        nlohmann::json scene = ReachTable(*driver_);
        if (scene.at("cards").empty()) return "no table to play on: panels " + scene.at("panels").dump();
        if (tour) {
            for (const auto& [entrance, then] : kTour) scene = Visit(entrance, then);
        }
        for (int tap = 0; tap < kTapsPerPlay; ++tap) {
            TapCard(scene);
            scene = driver_->Send("scene");
        }
        driver_->Send("key z");
        driver_->Send(kMoveTime);
        scene = driver_->Send("scene");
        if (!scene.at("faults").empty()) return "faults: " + scene.at("faults").dump();
        if (std::string fault = CardViewFault(scene); !fault.empty()) return fault;
        if (scene.at("buttons").empty()) return "nothing to touch after the play";
        return {};
    }

    /// Opens what a button leads to, taps the named buttons there if they show, lets each load, and goes back to the
    /// table.
    nlohmann::json Visit(const char* entrance, const std::vector<const char*>& then) {
        if (const nlohmann::json scene = driver_->Send("scene"); const auto* button = Find(scene, entrance)) {
            Tap(*driver_, *button);
            driver_->Send("wait 3");
            for (const char* next : then) {
                if (const nlohmann::json now = driver_->Send("scene"); const auto* found = Find(now, next)) {
                    Tap(*driver_, *found);
                    driver_->Send("wait 3");
                }
            }
        }
        return ReachTable(*driver_);
    }

    void TapCard(const nlohmann::json& scene) {
        for (const auto& card : scene.at("cards")) {
            if (card.at("faceUp") == true && card.at("pile") != kWastePile) {
                Tap(*driver_, card);
                driver_->Send(kMoveTime);
                return;
            }
        }
    }

    /// The button of that name or handler.
    static const nlohmann::json* Find(const nlohmann::json& scene, const char* name) {
        for (const auto& button : scene.at("buttons")) {
            if (button.at("name") == name || button.at("handler") == name) return &button;
        }
        return nullptr;
    }

    fs::path folder_;
    std::string server_;
    std::unique_ptr<DriverProcess> driver_;

public:
    /// Runs once the game has ended, before the store is read back.
    std::function<void()> afterQuit_;
    /// Runs the game, as the driver's launcher.
    std::vector<std::string> launcher_;
    /// Given as a flag; none leaves the game to find its own.
    std::string deviceId_ = "5eed0000000000aa";
};

/// A folder of its own for each case, removed after it.
class CaseFolder {
public:
    explicit CaseFolder(const std::string& name)
        : path_(fs::temp_directory_path() / fmt::format("klondike-damage-{}-{}", getpid(), name)) {
        fs::remove_all(path_);
    }
    ~CaseFolder() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

/// A sound server whose version record calls every list new, so that a first visit fetches them all into the data
/// folder.
const std::string& SoundServer() {
    static const MisbehavingServer server("", Misdeed::None);
    return server.BaseUrl();
}

/// The game as a player leaves it after a first visit: consent given, a table dealt, the themes, the strip and the
/// journey seen, their files fetched. Made once; every case starts from a copy.
const fs::path& PlayedFolder() {
    static const CaseFolder played("played");
    static const bool made = [] {
        fs::create_directories(played.Path());
        WriteStore(played.Path(), {{kJourneyLockKey, 0}});
        const Outcome outcome = BriefPlay(played.Path(), SoundServer()).Play(true);
        EXPECT_EQ(outcome.Fault, "") << outcome.Log;
        return true;
    }();
    (void)made;
    return played.Path();
}

/// The brief play of an undamaged copy, with or without the tour: what the damaged ones are held against.
const Outcome& SoundPlay(bool tour) {
    const auto play = [](bool tour) {
        const CaseFolder folder(tour ? "sound-tour" : "sound");
        fs::copy(PlayedFolder(), folder.Path(), fs::copy_options::recursive);
        return BriefPlay(folder.Path(), SoundServer()).Play(tour);
    };
    static const Outcome plain = play(false);
    static const Outcome toured = play(true);
    return tour ? toured : plain;
}

/// The values of `expected` that `actual` lost or changed, but for the `allowed` ones; for a failure message.
std::string ChangedValues(const Values& expected, const Values& actual, const std::set<std::string>& allowed,
                          bool lossOnly = false) {
    std::string changed;
    for (const auto& [key, value] : expected) {
        if (allowed.contains(key)) continue;
        const auto found = actual.find(key);
        if (found == actual.end()) {
            changed += fmt::format(" {} lost;", key);
        } else if (found->second != value && !lossOnly) {
            changed += fmt::format(" {} changed;", key);
        }
    }
    return changed;
}

/// Picks the cases a run plays: a seeded few in the quick check, all of them with KLONDIKE_DAMAGE_ALL=1, or those
/// whose name holds KLONDIKE_DAMAGE_ONLY.
template <class T>
std::vector<T> Chosen(std::vector<T> cases, std::uint32_t seed) {
    if (const char* only = std::getenv("KLONDIKE_DAMAGE_ONLY"); only && *only) {
        std::erase_if(cases, [only](const T& item) { return item.Name().find(only) == std::string::npos; });
        return cases;
    }
    if (RunsEveryCase() || cases.size() <= kQuickCases) return cases;
    std::mt19937 random(seed);
    std::shuffle(cases.begin(), cases.end(), random);
    cases.resize(kQuickCases);
    return cases;
}

/// Counts the log's lines of a level.
int LinesOf(const std::string& log, std::string_view level) {
    int lines = 0;
    for (std::size_t at = log.find(level); at != std::string::npos; at = log.find(level, at + 1)) {
        if (at == 0 || log[at - 1] == '\n') ++lines;
    }
    return lines;
}

int Complaints(const std::string& log) {
    return LinesOf(log, "error:") + LinesOf(log, "warning:");
}

/// The values that follow from a stored one: when it is damaged and set aside, these are made anew with it.
const std::map<std::string, std::set<std::string>> kDependents{
    {"DevicePlan", {"AdRewardUnlockBg", "NowMainBgId"}},
    {"DevicePlan2", {"AdRewardUnlockBg", "NowMainBgId"}},
    {"FirstLaunchTime", {"PlayerFirstDayPlayedTime"}},
    {"GameTime", {"LastControlTimePoint", "PlayerFirstDayPlayedTime"}},
    // The mode decides which clock the play time runs on.
    {"GameMode", {"GameTime", "LastControlTimePoint", "PlayerFirstDayPlayedTime"}},
    // A table that cannot be read gives way to a new deal, with its own moves, times and undo history.
    {"GameCards",
     {"GameMoves", "GameStartTime", "GameTime", "GameUndoConfig", "GameValidMoves", "LastControlTimePoint",
      "PlayerFirstDayPlayedTime", "QuickPlayCount", "TotalLevels", "UseUndoCount"}},
    {"GameUndoConfig", {"GameCards", "GameMoves", "GameValidMoves", "UseUndoCount"}},
};

struct StoredCase {
    std::string Key;
    Damage How;
    std::string Name() const { return fmt::format("{} {}", kDamageNames[static_cast<int>(How)], Key); }
};

// Every stored key, damaged three ways: the game starts and plays, names a value it could not read, and keeps
// every other value but those that follow from the damaged one.
TEST(DamagedInput, StoredValues) {
    const Values played = ReadStore(PlayedFolder());
    const Outcome& sound = SoundPlay(false);
    ASSERT_EQ(sound.Fault, "") << sound.Log;
    std::vector<StoredCase> cases;
    for (const auto& [key, value] : played) {
        for (Damage damage : kDamages) cases.push_back({key, damage});
    }
    std::mt19937 random(1);
    const auto chosen = Chosen(cases, 1);
    std::cout << fmt::format("{} of {} damaged values\n", chosen.size(), cases.size());
    for (const StoredCase& damaged : chosen) {
        SCOPED_TRACE(damaged.Name());
        const CaseFolder folder("store");
        fs::copy(PlayedFolder(), folder.Path(), fs::copy_options::recursive);
        Values values = played;
        values[damaged.Key] = Damaged(played.at(damaged.Key), damaged.How, random);
        WriteStore(folder.Path(), values);

        const Outcome outcome = BriefPlay(folder.Path(), SoundServer()).Play(false);
        ASSERT_EQ(outcome.Fault, "") << outcome.Log;
        const auto* text = std::get_if<std::string>(&played.at(damaged.Key));
        const bool json = text && (text->starts_with("{") || text->starts_with("["));
        if (damaged.How == Damage::Mistyped) {
            EXPECT_NE(outcome.Log.find(damaged.Key), std::string::npos) << "the log does not name the damaged value";
        } else if (json && damaged.How == Damage::Random) {
            EXPECT_GT(Complaints(outcome.Log), Complaints(sound.Log)) << "the damage went unsaid";
        }
        std::set<std::string> allowed{damaged.Key};
        if (const auto found = kDependents.find(damaged.Key); found != kDependents.end()) {
            allowed.insert(found->second.begin(), found->second.end());
        }
        EXPECT_EQ(ChangedValues(sound.Store, outcome.Store, allowed), "");
    }
}

/// The files a game fetched into its data folder, by their place in it.
std::vector<fs::path> DownloadedFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const fs::path file = fs::relative(entry.path(), folder);
        if (entry.is_regular_file() && !file.string().starts_with("store.db")) files.push_back(file);
    }
    std::ranges::sort(files);
    return files;
}

struct FileCase {
    fs::path File;
    Damage How;
    std::string Name() const { return fmt::format("{} {}", kDamageNames[static_cast<int>(How)], File.string()); }
};

// Every downloaded file, damaged three ways on the disk: the game starts and plays, and the store keeps its values.
TEST(DamagedInput, DownloadedFiles) {
    const Outcome& sound = SoundPlay(true);
    ASSERT_EQ(sound.Fault, "") << sound.Log;
    std::vector<FileCase> cases;
    for (const fs::path& file : DownloadedFiles(PlayedFolder())) {
        for (Damage damage : kDamages) cases.push_back({file, damage});
    }
    ASSERT_FALSE(cases.empty()) << "the first visit fetched nothing";
    std::mt19937 random(2);
    const auto chosen = Chosen(cases, 2);
    std::cout << fmt::format("{} of {} damaged files\n", chosen.size(), cases.size());
    for (const FileCase& damaged : chosen) {
        SCOPED_TRACE(damaged.Name());
        const CaseFolder folder("file");
        fs::copy(PlayedFolder(), folder.Path(), fs::copy_options::recursive);
        const fs::path file = folder.Path() / damaged.File;
        WriteFile(file, Damaged(engine::ReadFile(file, SIZE_MAX).value_or(""), damaged.How, random));

        const Outcome outcome = BriefPlay(folder.Path(), SoundServer()).Play(true);
        ASSERT_EQ(outcome.Fault, "") << outcome.Log;
        EXPECT_EQ(ChangedValues(sound.Store, outcome.Store, {}), "");
    }
}

/// The server's replies, each by the paths that carry it and the stored values that only it brings.
struct Reply {
    const char* Name;
    const char* Paths;
    std::set<std::string> Brings;
};
const std::vector<Reply> kReplies{
    {"login", "/account/login", {"AreaCode"}},
    {"client configuration", "/clientconfig", {"AdsConfig", "CommonConfig"}},
    {"version record", "/appcfg"},
    {"level, journey and strip lists", "/static/level/.*"},
    {"journey and strip settings", "/static/common/.*"},
    // A solution that cannot be read is not shown, so it is not counted.
    {"solution", "/solution/.*", {"SolutionCount"}},
    {"theme pictures", "/themes/.*"},
    {"strip pictures", "/klondike/Strip.*"},
    {"journey pictures", "/journey/.*"},
    {"bundles", ".*\\.ab"},
    {"reports", "/(event|level|journey|strip|adshow|notify)/.*"},
};
constexpr std::array kReplyDamages{Misdeed::Truncate, Misdeed::Mistyped, Misdeed::Rubbish};

struct ReplyCase {
    Reply What;
    Misdeed How;
    std::string Name() const { return fmt::format("{} {}", NameOf(How), What.Name); }
};

/// A first visit's folder, with the journey open.
void FirstVisit(const fs::path& folder) {
    fs::create_directories(folder);
    WriteStore(folder, {{kJourneyLockKey, 0}});
}

// Every server reply on a first visit, damaged three ways: the game plays on, logs what went wrong, and keeps every
// value that a sound visit keeps. The server's version record calls every list new, so that all are fetched.
TEST(DamagedInput, ServerReplies) {
    const CaseFolder soundFolder("reply-sound");
    FirstVisit(soundFolder.Path());
    const Outcome sound = BriefPlay(soundFolder.Path(), SoundServer()).Play(true);
    ASSERT_EQ(sound.Fault, "") << sound.Log;

    std::vector<ReplyCase> cases;
    for (const Reply& reply : kReplies) {
        for (Misdeed damage : kReplyDamages) cases.push_back({reply, damage});
    }
    const auto chosen = Chosen(cases, 3);
    std::cout << fmt::format("{} of {} damaged replies\n", chosen.size(), cases.size());
    for (const ReplyCase& damaged : chosen) {
        SCOPED_TRACE(damaged.Name());
        const CaseFolder folder("reply");
        FirstVisit(folder.Path());
        const MisbehavingServer server(damaged.What.Paths, damaged.How);

        const Outcome outcome = BriefPlay(folder.Path(), server.BaseUrl()).Play(true);
        ASSERT_EQ(outcome.Fault, "") << outcome.Log;
        const auto counts = server.Counts();
        const int spoiled = counts.contains(damaged.How) ? counts.at(damaged.How) : 0;
        if (spoiled > 0) {
            EXPECT_GT(Complaints(outcome.Log), Complaints(sound.Log)) << "the damage went unsaid";
        } else {
            std::cout << damaged.Name() << ": not asked for in this play\n";
        }
        EXPECT_EQ(ChangedValues(sound.Store, outcome.Store, damaged.What.Brings, true), "");
    }
}

/// A bundle in the data folder as a bad download leaves it, and a text of the table that only shows when the game reads
/// what it needs from elsewhere.
struct DamagedBundle {
    const char* Name;
    std::string Bytes;
    const char* Locale;
    const char* Text;
    /// The start of the error that names what could not be used.
    const char* Logged;
};

std::string HalfOf(const fs::path& file) {
    const std::string bytes = engine::ReadFile(file, SIZE_MAX).value_or("");
    return bytes.substr(0, bytes.size() / 2);
}

/// A copy of a bundle with every asset's name and no bytes, as an older build may leave one.
std::string EmptiedCopyOf(const fs::path& file) {
    const engine::Engine engine;
    const auto bundle =
        engine::Bundle::FromBytes(engine::ReadFile(file, SIZE_MAX).value_or(""), file.filename().string());
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& name : bundle ? bundle->AssetNames() : std::vector<std::string>()) {
        entries.emplace_back(name, "");
    }
    return fixtures::StoredZip(entries);
}

/// A language bundle with every language file of the build, one of them cut in half.
std::string LanguagesWithHalfOf(const fs::path& folder, const std::string& cut) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& file : fs::directory_iterator(folder)) {
        const std::string name = file.path().filename().string();
        entries.emplace_back("assets/assetspackage/language/" + name,
                             name == cut ? HalfOf(file.path()) : engine::ReadFile(file.path(), SIZE_MAX).value_or(""));
    }
    return fixtures::StoredZip(entries);
}

// A downloaded bundle that cannot be opened, one that lacks what the game reads from it, one with every name of a
// shipped bundle and no bytes, and one whose language file does not parse, which makes it damaged: the game deals with
// its built-in content in the player's language, says what it could not use, and keeps the file aside.
TEST(DamagedInput, DownloadedBundlesGiveWayToTheBuiltInOnes) {
    const fs::path content = KLONDIKE_DATA_DIR;
    const std::string photoBundle =
        fixtures::StoredZip({{"assets/assetspackage/photo_7/photo_7.png",
                              engine::ReadFile(content / "server/themes/bg_2.png", SIZE_MAX).value_or("")}});
    const std::vector<DamagedBundle> cases{
        {"common.ab", HalfOf(content / "AssetBundles/common.ab"), "en_US", "Moves",
         "error: The downloaded bundle common.ab cannot be used; it was kept as common.ab.damaged-1"},
        {"common.ab", EmptiedCopyOf(content / "AssetBundles/common.ab"), "en_US", "Moves",
         "error: The downloaded bundle common.ab cannot be used; it was kept as common.ab.damaged-1"},
        {"card.ab", EmptiedCopyOf(content / "AssetBundles/card.ab"), "en_US", "Moves",
         "error: The downloaded bundle card.ab cannot be used; it was kept as card.ab.damaged-1"},
        // A journey photo that the server once named after one of the game's own bundles.
        {"common.ab", photoBundle, "en_US", "Moves",
         "error: The downloaded bundle common.ab cannot be used; it was kept as common.ab.damaged-1"},
        {"card.ab", photoBundle, "en_US", "Moves",
         "error: The downloaded bundle card.ab cannot be used; it was kept as card.ab.damaged-1"},
        {"config.ab", photoBundle, "en_US", "Moves",
         "error: The downloaded bundle config.ab cannot be used; it was kept as config.ab.damaged-1"},
        {"language.ab", LanguagesWithHalfOf(content / "Resources/language", "fr.json"), "fr_FR", "Coups",
         "error: The downloaded bundle language.ab cannot be used; it was kept as language.ab.damaged-1"},
    };
    for (const DamagedBundle& damaged : cases) {
        SCOPED_TRACE(damaged.Name);
        const CaseFolder folder("bundle");
        const fs::path bundle = folder.Path() / "AssetBundles" / damaged.Name;
        fs::create_directories(bundle.parent_path());
        WriteFile(bundle, damaged.Bytes);
        // Past the consent gate, the first text is looked up once the bundles are in.
        WriteStore(folder.Path(), {{"PrivacyCheck", 1}});
        const fs::path log = fs::temp_directory_path() / fmt::format("klondike-damage-{}-bundle.log", getpid());

        DriverProcess driver({"--data-dir", folder.Path().string(), "--server", "none", "--locale", damaged.Locale},
                             log);
        const nlohmann::json scene = ReachTable(driver);
        EXPECT_EQ(driver.Send("quit").at("ok"), true);
        EXPECT_EQ(driver.Finish(), 0);
        const std::string logged = engine::ReadFile(log, SIZE_MAX).value_or("");
        fs::remove(log);

        EXPECT_FALSE(scene.at("cards").empty()) << "no deal";
        EXPECT_NE(scene.at("texts").dump().find(damaged.Text), std::string::npos) << scene.at("texts").dump();
        EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
        EXPECT_NE(logged.find(damaged.Logged), std::string::npos) << logged;
        EXPECT_FALSE(fs::exists(bundle)) << "the next start would fall for it again";
        EXPECT_TRUE(engine::ReadFile(bundle.string() + ".damaged-1", SIZE_MAX) == damaged.Bytes)
            << "set aside, not lost";
    }
}

// Journey photo bundles left by earlier downloads, each with an entry in the folder of the game's own panels: the map
// shows its photos, and the themes panel still opens over the table afterwards, in this run and offline.
TEST(DamagedInput, ADownloadedBundleCannotReplaceAPanel) {
    constexpr const char* kThemes = "common/prefab/prefab_themes_panel.prefab";
    constexpr const char* kMap = "common/prefab/pushMap/prefab_push_map_panel.prefab";
    const CaseFolder folder("own-folder");
    fs::create_directories(folder.Path() / "AssetBundles");
    constexpr int kFirstDownloadedPhoto = 5, kLastPhotoShown = 9;
    for (int id = kFirstDownloadedPhoto; id <= kLastPhotoShown; ++id) {
        for (const std::string& name : {fmt::format("photo_{}", id), fmt::format("photo_bg_{}", id)}) {
            WriteFile(folder.Path() / "AssetBundles" / (name + ".ab"),
                      fixtures::StoredZip({{std::string("assets/assetspackage/") + kThemes, "{}"}}));
        }
    }
    // Thirty levels won, so that the map shows the first downloaded photos.
    const nlohmann::json journey{{"completeLevel", 30}, {"noLimitLevel", 30}, {"curMapId", "1"}};
    WriteStore(folder.Path(), {{"PrivacyCheck", 1}, {kJourneyLockKey, 0}, {"PUSH_MAP_USER_DATA", journey.dump()}});
    const fs::path log = fs::temp_directory_path() / fmt::format("klondike-damage-{}-own-folder.log", getpid());

    DriverProcess driver({"--data-dir", folder.Path().string(), "--server", "none"}, log);
    ReachTable(driver);
    TapButton(driver, "btn_pushMap");
    driver.Send("wait 3");
    EXPECT_TRUE(ShowsPanel(driver.Send("scene"), kMap));
    TapButton(driver, "close");
    driver.Send("wait 3");
    ReachTable(driver);
    TapButton(driver, "themes");
    driver.Send("wait 2");
    const nlohmann::json scene = driver.Send("scene");
    EXPECT_TRUE(ShowsPanel(scene, kThemes)) << scene.at("panels").dump();
    EXPECT_EQ(scene.at("faults"), nlohmann::json::array());
    EXPECT_EQ(driver.Send("quit").at("ok"), true);
    EXPECT_EQ(driver.Finish(), 0);
    const std::string logged = engine::ReadFile(log, SIZE_MAX).value_or("");
    fs::remove(log);
    EXPECT_NE(logged.find("outside its folder"), std::string::npos) << logged;
}

/// A small file system of its own over a case folder, which can be filled up or made read-only. Mounting needs the
/// right to; without it the case is skipped.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        mounted_ = mount("klondike-test", at_.c_str(), "tmpfs", 0, kDiskSize) == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }

    /// Writes a filler until the disk refuses a byte more.
    void Fill() {
        filled_ = true;
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::string block(kFillBlock, '\0');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    /// Frees the space the filler took, so that the store can be read back.
    void Empty() {
        if (filled_) fs::remove(at_ / "filler");
    }
    bool MakeReadOnly() { return mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, kDiskSize) == 0; }

private:
    static constexpr const char* kDiskSize = "size=16m";
    static constexpr std::size_t kFillBlock = 4096;
    fs::path at_;
    bool mounted_ = false;
    bool filled_ = false;
};

// A full data folder and a read-only one, with its lock file and without, and one whose store is damaged: the game
// starts and plays, says it cannot save, and spoils nothing kept.
TEST(DamagedInput, FullOrReadOnlyDataFolder) {
    struct Case {
        const char* Name;
        bool ReadOnly;
        bool Locked;
        bool Damaged = false;
    };
    for (const auto& [name, readOnly, locked, damaged] :
         {Case{"full", false, true}, Case{"read-only", true, true}, Case{"read-only-unlocked", true, false},
          Case{"read-only-damaged", true, true, true}}) {
        SCOPED_TRACE(name);
        const CaseFolder folder(name);
        SmallDisk disk(folder.Path());
        if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
        const fs::path data = folder.Path() / "data";
        const fs::path store = data / "store.db";
        fs::copy(PlayedFolder(), data, fs::copy_options::recursive);
        fs::remove_all(data / "Local");
        const std::string noise = "not a store of values";
        if (damaged) WriteFile(store, noise);
        const Values before = damaged ? Values{} : ReadStore(data);
        if (!locked) fs::remove(data / "store.db.lock");
        if (readOnly) {
            ASSERT_TRUE(disk.MakeReadOnly());
        } else {
            disk.Fill();
        }

        BriefPlay play(data, "");
        play.afterQuit_ = [&disk] { disk.Empty(); };
        const Outcome outcome = play.Play(true);
        ASSERT_EQ(outcome.Fault, "") << outcome.Log;
        EXPECT_GT(LinesOf(outcome.Log, "error:"), 0) << outcome.Log;
        if (!locked) {
            const std::string said =
                fmt::format("The folder {} takes no writes (Read-only file system)", data.string());
            EXPECT_NE(outcome.Log.find(said), std::string::npos) << outcome.Log;
        }
        if (damaged) {
            const std::string said = fmt::format("error: Cannot read {} (", store.string());
            EXPECT_NE(outcome.Log.find(said), std::string::npos) << outcome.Log;
            EXPECT_EQ(engine::ReadFile(store, SIZE_MAX), noise) << "left as it is";
        }
        EXPECT_EQ(ChangedValues(before, outcome.Store, {}), "");
        EXPECT_EQ(outcome.Store.size(), before.size());
    }
}

// A first start on a full disk: the game plays without saving, and leaves neither an empty device id nor an empty
// store, which the next start, with room, would call damaged; that start keeps what it plays.
TEST(DamagedInput, FirstStartOnAFullDisk) {
    const CaseFolder folder("first-full");
    SmallDisk disk(folder.Path());
    if (!disk.Mounted()) GTEST_SKIP() << "no right to mount a small disk";
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    disk.Fill();
    BriefPlay full(data, "");
    full.deviceId_.clear();
    std::vector<std::string> leftEmpty;
    full.afterQuit_ = [&] {
        for (const char* name : {"device-id", "store.db"}) {
            std::error_code missing;
            if (fs::file_size(data / name, missing) == 0 && !missing) leftEmpty.emplace_back(name);
        }
        disk.Empty();
    };
    const Outcome first = full.Play(false);
    ASSERT_EQ(first.Fault, "") << first.Log;
    EXPECT_GT(LinesOf(first.Log, "error:"), 0) << first.Log;
    EXPECT_THAT(leftEmpty, testing::IsEmpty());

    BriefPlay roomy(data, "");
    roomy.deviceId_.clear();
    const Outcome next = roomy.Play(false);
    ASSERT_EQ(next.Fault, "") << next.Log;
    EXPECT_EQ(next.Log.find("damaged"), std::string::npos) << next.Log;
    EXPECT_FALSE(next.Store.empty());
}

/// The launcher that runs the game bound by permissions: none for an ordinary user; root gives up the rights that let
/// it read and write past them. None at all when root cannot.
std::optional<std::vector<std::string>> BoundByPermissions() {
    constexpr const char* kSetpriv = "/usr/bin/setpriv";
    if (geteuid() != 0) return std::vector<std::string>{};
    if (!fs::exists(kSetpriv)) return std::nullopt;
    return std::vector<std::string>{kSetpriv, "--bounding-set", "-dac_override,-dac_read_search"};
}

/// Takes the right to write away from a folder and everything in it, or gives its owner that right back.
void SetWritable(const fs::path& folder, bool writable) {
    const auto set = [writable](const fs::path& path) {
        if (writable) {
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        } else {
            fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        }
    };
    set(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) set(entry.path());
}

// A data folder that its permissions make read-only, without its lock file: the game plays as it does on a read-only
// disk, and spoils nothing kept.
TEST(DamagedInput, DataFolderReadOnlyByItsPermissions) {
    const auto launcher = BoundByPermissions();
    if (!launcher) GTEST_SKIP() << "root cannot give up its rights here";
    const CaseFolder folder("permissions");
    const fs::path data = folder.Path() / "data";
    fs::create_directories(folder.Path());
    fs::copy(PlayedFolder(), data, fs::copy_options::recursive);
    fs::remove_all(data / "Local");
    const Values before = ReadStore(data);
    fs::remove(data / "store.db.lock");
    SetWritable(data, false);

    BriefPlay play(data, "");
    play.launcher_ = *launcher;
    play.deviceId_.clear();
    play.afterQuit_ = [&data] { SetWritable(data, true); };
    const Outcome outcome = play.Play(true);
    ASSERT_EQ(outcome.Fault, "") << outcome.Log;
    for (const std::string& said :
         {fmt::format("The folder {} takes no writes (Permission denied)", data.string()),
          fmt::format("Cannot keep the device id in {}: Permission denied", (data / "device-id").string())}) {
        EXPECT_NE(outcome.Log.find(said), std::string::npos) << outcome.Log;
    }
    EXPECT_EQ(ChangedValues(before, outcome.Store, {}), "");
    EXPECT_EQ(outcome.Store.size(), before.size());
}

// A data folder that its permissions close altogether, so that not even its names can be read: the game refuses it
// with one sentence about the folder, and leaves what it keeps as it was.
TEST(DamagedInput, DataFolderClosedByItsPermissions) {
    const auto launcher = BoundByPermissions();
    if (!launcher) GTEST_SKIP() << "root cannot give up its rights here";
    const CaseFolder folder("closed");
    const fs::path data = folder.Path() / "data";
    fs::create_directories(folder.Path());
    fs::copy(PlayedFolder(), data, fs::copy_options::recursive);
    const Values before = ReadStore(data);
    fs::permissions(data, fs::perms::none);

    BriefPlay play(data, "");
    play.launcher_ = *launcher;
    play.deviceId_.clear();
    play.afterQuit_ = [&data] { fs::permissions(data, fs::perms::owner_all); };
    const Outcome outcome = play.Play(false);
    EXPECT_NE(outcome.Fault, "") << "the game played on a folder it cannot read";
    const std::string said = fmt::format("Cannot use the folder {}: Permission denied.", data.string());
    EXPECT_NE(outcome.Log.find(said), std::string::npos) << outcome.Log;
    EXPECT_EQ(outcome.Log.find("filesystem error"), std::string::npos) << outcome.Log;
    EXPECT_EQ(ChangedValues(before, outcome.Store, {}), "");
    EXPECT_EQ(outcome.Store.size(), before.size());
}

/// Runs the game with a deadline, so that a start that hangs fails the test.
const std::vector<std::string> kWithinDeadline{"/usr/bin/timeout", "20"};

/// The log of a run, taken from its file.
std::string TakeLog(const fs::path& log) {
    std::string logged = engine::ReadFile(log, SIZE_MAX).value_or("");
    fs::remove(log);
    return logged;
}

// A device id that is a named pipe or a link to an endless source: the game starts at once without reading it, names
// it, and keeps a new id in its place.
TEST(DamagedInput, DeviceIdThatIsNoFile) {
    const std::vector<std::tuple<const char*, std::function<void(const fs::path&)>, const char*>> cases{
        {"named pipe", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "a named pipe"},
        {"link to zeros", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "a device"},
        {"link to noise", [](const fs::path& file) { fs::create_symlink("/dev/urandom", file); }, "a device"},
    };
    for (const auto& [name, make, kind] : cases) {
        SCOPED_TRACE(name);
        const CaseFolder folder("device-id");
        const fs::path data = folder.Path() / "data";
        const fs::path file = data / "device-id";
        fs::create_directories(data);
        make(file);
        const fs::path log = folder.Path() / "log";
        {
            DriverProcess driver({"--data-dir", data.string(), "--server", "none"}, log, kWithinDeadline);
            EXPECT_NO_THROW(driver.Send("scene"));
            EXPECT_EQ(driver.Finish(), 0);
        }
        const std::string logged = TakeLog(log);
        EXPECT_NE(logged.find(fmt::format("{} is {}, not a file, and is not read", file.string(), kind)),
                  std::string::npos)
            << logged;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_THAT(engine::ReadFile(file, SIZE_MAX).value_or(""), testing::MatchesRegex("[0-9a-f]{32}\n"));
    }
}

// Two games started on a fresh folder: the second is refused it before it leaves anything there, its device id
// included.
TEST(DamagedInput, ASecondGameLeavesNothingInTheFolderOfTheFirst) {
    const CaseFolder folder("second");
    const fs::path data = folder.Path() / "data";
    const fs::path log = folder.Path() / "log";
    DriverProcess first({"--data-dir", data.string(), "--server", "none", "--device-id", "0123456789abcdef"});
    first.Send("scene");
    {
        DriverProcess second({"--data-dir", data.string(), "--server", "none"}, log, kWithinDeadline);
        EXPECT_NE(second.Finish(), 0);
    }
    const std::string logged = TakeLog(log);
    EXPECT_NE(logged.find(fmt::format("Another game is already running on the folder {}.", data.string())),
              std::string::npos)
        << logged;
    EXPECT_FALSE(fs::exists(fs::symlink_status(data / "device-id")));
    EXPECT_EQ(first.Finish(), 0);
}

}  // namespace
}  // namespace play
