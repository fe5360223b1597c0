/*
 * Answers the game's requests from local data. Posts are only checked for their form fields and
 * get a fixed reply, while configuration and solutions are read from disk on each request, so a
 * changed file shows without a restart. Most replies share one JSON envelope of code, reason and
 * data; the static configuration files are sent as they are. The handlers keep no state between
 * requests.
 */
#include "local_server/game_api.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/json_reader.h"

namespace local_server {
namespace {

namespace fs = std::filesystem;
using httplib::Request;
using httplib::Response;
using Json = nlohmann::ordered_json;

constexpr auto kJsonType = "application/json";

// Written into the JSON as a number, so these values are part of what the client reads.
enum class Code { Ok = 0, BadParameter = 1, NotFound = 2 };

void Succeed(Response& response, Json data = nullptr) {
    response.set_content(Json{{"code", Code::Ok}, {"reason", ""}, {"data", std::move(data)}}.dump(), kJsonType);
}

// Leaves the HTTP status alone and sends no data field: the failure shows only in code and reason.
void Fail(Response& response, Code code, const std::string& reason) {
    response.set_content(Json{{"code", code}, {"reason", reason}}.dump(), kJsonType);
}

/// Answers a post with `data`, provided that its form has the given fields.
void AddPost(httplib::Server& server, const std::string& path, std::vector<std::string> fields, Json data = nullptr) {
    // The handler runs long after this function returns, so it owns its fields and data. Each
    // reply gets a copy of data, which stays unchanged for the next one.
    server.Post(path, [fields = std::move(fields), data = std::move(data)](const Request& request, Response& response) {
        for (const std::string& field : fields) {
            // The first missing field ends the check, so a post that lacks both levelid and result
            // is told only of levelid.
            if (!request.has_param(field)) return Fail(response, Code::BadParameter, "missing " + field);
        }
        Succeed(response, data);
    });
}

void AddPosts(httplib::Server& server) {
    AddPost(server, "/account/login", {"deviceinfo"}, {{"userid", 1}, {"sessionid", "local"}, {"areacode", "US"}});
    AddPost(server, "/event/report/", {"eventtype"});
    AddPost(server, "/level/report/entry/", {"levelid"});
    AddPost(server, "/level/report/end/", {"levelid", "result"});
    AddPost(server, "/journey/report", {"type"});
    AddPost(server, "/strip/report", {"type"});
    AddPost(server, "/adshow/report", {"type", "adtype"});
    AddPost(server, "/notify/init", {"notifytoken"});
}

/// The same values that the game starts with.
Json ClientConfig() {
    return Json::parse(R"({
        "adstrategy": {
            "cooldown": 30, "freeDealsAfterLaunch": 1, "bringToFrontThreshold": 10, "freeDealsForNewUser": 3,
            "Interstitial2RewardCount": 0, "protectI2RWonCount": 30, "showAppOpenAd": 0, "nativeBannerAd": 0,
            "nativeBannerAdCd": 10, "serverBannerAdId": "", "inAdvanceRemindBounsTimeAdCount": 60,
            "singleDayMaxInterstitialAdCount": 70, "bonusTimeDuration": 18000,
            "latestCanActivePlayGameEnterBonusTime": 20},
        "update": 0,
        "funs": {
            "showBeautyBg": 1, "bonusTest": 0, "funTimeTest": 0, "showGDPR": 0, "defaultBgTest1": 0,
            "defaultBgTest2": 0, "journeyLevelTest140": 0, "propTest140": 0}})");
}

// Gives nothing when the file cannot be opened, but an empty string when it is empty. Binary mode
// passes the bytes on unchanged.
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The configuration on offer is the one that ships, so its version record is the built-in one.
void AddConfiguration(httplib::Server& server, const fs::path& folder) {
    server.Get("/clientconfig", [](const Request&, Response& response) { Succeed(response, ClientConfig()); });
    // The folder is captured by value because the caller passes a temporary, which is gone before
    // the first request.
    server.Get("/appcfg", [folder](const Request&, Response& response) {
        Json versions;
        try {
            versions = engine::ParseJson(ReadFile(folder / "configVersion.json").value_or(""));
        } catch (const Json::exception&) {
        }
        // A parse that throws leaves versions null, so broken text gets the same answer as valid
        // JSON of the wrong shape, such as an array.
        if (!versions.is_object()) return Fail(response, Code::NotFound, "no version record");
        Succeed(response, std::move(versions));
    });

    // The patterns' first group, the file's name, admits neither a dot nor a slash.
    const auto fileOf = [](fs::path subfolder) {
        return [subfolder = std::move(subfolder)](const Request& request, Response& response) {
            if (const auto text = ReadFile(subfolder / (request.matches.str(1) + ".json"))) {
                response.set_content(*text, kJsonType);
            } else {
                // These paths stand for plain files, so a missing one is a real HTTP 404 and not a
                // code in the envelope.
                response.status = 404;
            }
        };
    };
    // The version in the path is matched but not used: a request for levels_1.2.json reads
    // levels.json. Widening the first group would let a request name files outside the folder.
    server.Get(R"(/static/level/klondike/klondike/([A-Za-z0-9]+)_[0-9.]+\.json)", fileOf(folder));
    server.Get(R"(/static/common/([A-Za-z0-9]+)/[0-9.]+\.json)", fileOf(folder / "common"));
}

/// A solutions file has one deal a line: the deal string, a space, the solution string.
std::optional<std::string> FindSolution(const fs::path& path, const std::string& wanted) {
    std::ifstream file(path);
    // Reads two words at a time, so neither string may hold a space, and a line without its
    // solution would shift every later pair. The first match wins; a file that does not open ends
    // the loop at once.
    for (std::string deal, solution; file >> deal >> solution;) {
        if (deal == wanted) return solution;
    }
    return std::nullopt;
}

void AddSolutions(httplib::Server& server, const fs::path& folder) {
    server.Get("/solution/klondike", [folder](const Request& request, Response& response) {
        const std::string drawCount = request.get_param_value("drawcount");
        // Only two values pass, so the request never supplies any part of the file name below. A
        // missing drawcount reads as an empty string and is refused here too.
        if (drawCount != "1" && drawCount != "3") return Fail(response, Code::BadParameter, "drawcount is 1 or 3");
        const std::string deal = request.get_param_value("levelid");
        const auto solution = FindSolution(folder / (drawCount == "1" ? "draw1.txt" : "draw3.txt"), deal);
        if (!solution) return Fail(response, Code::NotFound, "no solution for this deal");
        Succeed(response, {{"levelid", deal}, {"solution", *solution}});
    });
}

}  // namespace

void AddGameApi(httplib::Server& server, const fs::path& dataFolder) {
    AddPosts(server);
    AddConfiguration(server, dataFolder / "server" / "config");
    AddSolutions(server, dataFolder / "server" / "solutions");
    // The library looks for a mounted file before it tries the Get handlers, so a file here whose
    // path equals a route is sent in its place.
    server.set_mount_point("/", dataFolder / "server");
}

}  // namespace local_server
