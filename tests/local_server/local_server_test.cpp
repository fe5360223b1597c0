#include "local_server/local_server.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace local_server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::json;

class LocalServerTest : public testing::Test {
protected:
    void SetUp() override {
        Write("secret.json", "secret");
        Write("server/photo/1.ab", std::string("zip\0bytes", 9));
        Write("server/config/fixedLevels.json", "levels");
        Write("server/config/common/strip.json", "strip");
        Write("server/solutions/draw1.txt", "abc SW1\nabcd cSW1WH1\n");
        Write("server/solutions/draw3.txt", "xyz SW3\n");
        fs::copy(KLONDIKE_SOURCE_DIR "/content/config/configVersion.json", folder_ / "server/config");
        server_.emplace(folder_);
        client_.emplace(server_->BaseUrl());
        client_->set_url_encode(false);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name) << text;
    }
    httplib::Response Get(const std::string& path) { return Answer(client_->Get(path)); }
    Json GetJson(const std::string& path) { return Json::parse(Get(path).body); }
    Json Post(const std::string& path, const std::string& form) {
        return Json::parse(Answer(client_->Post(path, form, "application/x-www-form-urlencoded")).body);
    }
    static httplib::Response Answer(const httplib::Result& result) { return result ? *result : httplib::Response(); }
    int Port() const { return std::stoi(server_->BaseUrl().substr(server_->BaseUrl().rfind(':') + 1)); }

    const fs::path folder_ = fs::temp_directory_path() / ("klondike-server-test-" + std::to_string(getpid()));
    std::optional<LocalServer> server_;
    std::optional<httplib::Client> client_;
};

TEST_F(LocalServerTest, AcceptsPostsThatHaveTheirFields) {
    const std::pair<const char*, const char*> posts[] = {
        {"/account/login", "deviceinfo=%7b%7d&userdata=%7b%7d"},
        {"/event/report/", "eventtype=Launch&eventkey=&eventvalue="},
        {"/level/report/entry/", "levelid=abc&level=1"},
        {"/level/report/end/", "levelid=abc&result=1"},
        {"/journey/report", "entrytime=0&type=1"},
        {"/strip/report", "totallevel=0&type=1"},
        {"/adshow/report", "type=1&adtype=2"},
        {"/notify/init", "notifytoken=t"},
    };
    for (const auto& [path, form] : posts) {
        EXPECT_EQ(Post(path, form).at("code"), 0) << path;
        EXPECT_NE(Post(path, "other=1").at("code"), 0) << path;
    }
    EXPECT_NE(Post("/account/login", "deviceinfo=x").at("data").at("sessionid"), "");
}

TEST_F(LocalServerTest, GivesASolutionOnlyForAKnownDealInItsDrawMode) {
    EXPECT_EQ(GetJson("/solution/klondike?drawcount=1&levelid=abcd"),
              R"({"code": 0, "reason": "", "data": {"levelid": "abcd", "solution": "cSW1WH1"}})"_json);
    EXPECT_EQ(GetJson("/solution/klondike?drawcount=3&levelid=xyz")["data"]["solution"], "SW3");
    for (const std::string query :
         {"drawcount=3&levelid=abc", "drawcount=1&levelid=ab", "drawcount=2&levelid=xyz", "drawcount=1&levelid=SW1",
          "drawcount=1&levelid=%ff", "drawcount=1", "levelid=abc"}) {
        EXPECT_NE(GetJson("/solution/klondike?" + query).at("code"), 0) << query;
    }
}

TEST_F(LocalServerTest, OffersTheBuiltInVersionsAndServesFilesWhereTheyPoint) {
    const Json versions = GetJson("/appcfg").at("data");
    EXPECT_EQ(versions, Json::parse(std::ifstream(folder_ / "server/config/configVersion.json")));
    EXPECT_EQ(Get(versions.value("levelBaseUrl", "") + "/klondike/fixedLevels_1.0.0.json").body, "levels");
    EXPECT_EQ(Get(versions.value("commonBaseUrl", "") + "/strip/1.0.0.json").body, "strip");
    EXPECT_EQ(Get("/photo/1.ab").body, std::string("zip\0bytes", 9));
    EXPECT_EQ(GetJson("/clientconfig")["data"]["adstrategy"]["cooldown"], 30);

    Write("server/config/configVersion.json", "{");
    EXPECT_NE(GetJson("/appcfg").at("code"), 0);
}

TEST_F(LocalServerTest, FindsNothingOutsideItsFolder) {
    for (const std::string& path : std::vector<std::string>{
             "/nothing", "/photo", "/../secret.json", "/%2e%2e/secret.json", "/photo/..%2f..%2fsecret.json",
             "/" + (folder_ / "secret.json").string(), "/static/common/../../../secret/1.json",
             "/static/level/klondike/klondike/../../secret_1.json", "/static/level/klondike/klondike/none_1.json"}) {
        EXPECT_EQ(Get(path).status, 404) << path;
    }
}

TEST_F(LocalServerTest, HoldsItsPortAloneAndGivesItUpAtOnce) {
    const int port = Port();
    EXPECT_THAT(server_->BaseUrl(), testing::StartsWith("http://127.0.0.1:"));
    EXPECT_FALSE(httplib::Client("127.0.0.2", port).Get("/appcfg"));
    EXPECT_THROW(LocalServer(folder_, port), std::runtime_error);

    client_->set_keep_alive(true);
    EXPECT_EQ(Get("/appcfg").status, 200);
    const auto start = std::chrono::steady_clock::now();
    server_.reset();
    for (int run = 0; run < 10; ++run) LocalServer again(folder_, port);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

}  // namespace
}  // namespace local_server
