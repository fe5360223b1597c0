/*
 * Drives the game's web requests against HTTP servers on the loopback and checks the bytes sent,
 * the replies handed back, the state stored and the warnings logged. A typical test scripts the
 * answers with `AnswerWith`, starts a request through `WebManager` or an event, steps frames with
 * `Pass`, and then reads `TakeRequests` or a model. The order matters: without frames in between
 * the checks would run before the transfer has ended. `TakeRequests` also empties the record, so a
 * count covers just what came since the last call, and tests that loop over cases drain it on each
 * turn. Where the library server would hide something, a plain socket takes its place: one keeps
 * the raw header bytes, another never answers.
 */
#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/app_commands.h"
#include "app/config_model.h"
#include "app/events.h"
#include "app/resource_tables.h"
#include "app/user_model.h"
#include "app/web_events.h"
#include "engine/net/http.h"
#include "framework/resources/asset_bundle_manager.h"
#include "framework/ui/ui_kit.h"
#include "net/server_fixture.h"
#include "net/web_manager.h"
#include "sdk/ads.h"
#include "sdk/phone_host.h"
#include "services/ads/ad_sdk.h"
#include "services/platform.h"

namespace Tovrin::Common::Testing {
namespace {

/// The longest session or area code that the game takes.
constexpr std::size_t kLongestServerId = 256;
// Stands in the same order as the codes in the expected string of the escaping test, from `%40`
// for the first mark to `%60` for the last. A mark added here needs its code at the same place
// there.
constexpr const char* kAllEscapedMarks = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

// Adds two shortcuts to the fixture: one returns the single request that went out, the other the
// text that a command's callback got.
class WebClientTest : public ServerTest {
protected:
    /// The one request that the last frames sent.
    Request OnlyRequest() {
        // Sending is tied to the frames, so the record is read after they have been stepped, not
        // straight after the call.
        Pass(0.2f);
        auto requests = TakeRequests();
        // A non-fatal check, because gtest's `ASSERT_` macros cannot be used in a function that
        // returns a value. The test goes on with an empty request when none came, and `front` is
        // not called on an empty list.
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? Request{} : requests.front();
    }

    // Returns what the command's callback received, or an empty string when it was not called
    // within the frames stepped here. The command is taken by value, so setting its callback
    // leaves the caller's copy alone.
    std::string ReplyOf(WebCommand command, bool post) {
        std::string reply;
        // Captures the local by reference, so the reply has to come during the `Pass` below, while
        // this call is still running.
        command.callBack = [&](const std::string& text) { reply = text; };
        if (post) {
            WebManager::Instance().Post(command);
        } else {
            WebManager::Instance().Get(command);
        }
        Pass(0.3f);
        return reply;
    }
};

// The two encodings differ in one place: a space becomes `+` in a query and `%20` in a form. The
// rest is shared, with lower-case hex digits in both.
TEST_F(WebClientTest, AQueryAndAFormEscapeTheirValuesByteForByte) {
    WebVariables pairs;
    pairs.InputInt("drawcount", -1);
    // The last two bytes are one accented letter in UTF-8. They are escaped one by one, as
    // `%c3%a9`.
    pairs.InputString("levelid", "a b/\xc3\xa9");
    pairs.InputString("marks", kAllEscapedMarks);
    // The punctuation, letters and digits here go through unchanged, while the two control bytes
    // at the end become `%7f` and `%1f`.
    pairs.InputString("kept", "-_.~*()Az09\x7f\x1f");
    // Values go out as plain text: true as 1, the float as 0.25, and 1e6 as 1000000 without an
    // exponent.
    pairs.InputBool("on", true);
    pairs.InputFloat("ratio", 0.25f);
    pairs.InputDouble("big", 1e6);
    const std::string marks = "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60";
    // Holds the part that is equal in both encodings. `levelid` stays out of it, since its space
    // is what differs, and is written out in each check.
    const std::string rest = "&marks=" + marks + "&kept=-_.~*()Az09%7f%1f&on=1&ratio=0.25&big=1000000";

    WebManager::Instance().Get({"/solution/klondike", {}, pairs});
    const Request get = OnlyRequest();
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.target, "/solution/klondike?drawcount=-1&levelid=a+b%2f%c3%a9" + rest);
    EXPECT_EQ(get.body, "");

    // The same pairs travel in the body this time, so the target must stay free of a query.
    WebManager::Instance().Post({"/event/report/", {}, pairs});
    const Request post = OnlyRequest();
    EXPECT_EQ(post.target, "/event/report/");
    EXPECT_EQ(post.body, "drawcount=-1&levelid=a%20b%2f%c3%a9" + rest);
    EXPECT_EQ(post.headers.find("Content-Type")->second, "application/x-www-form-urlencoded");

    // Without variables the path goes out bare, with no trailing question mark.
    WebManager::Instance().Get({"/appcfg"});
    EXPECT_EQ(OnlyRequest().target, "/appcfg");
}

/// Takes one request on a loopback port and keeps its bytes as they came: the server library drops empty headers.
class RawListener {
public:
    // Port 0 lets the system pick a free port, and `getsockname` then reads back which one it was.
    // The listener is ready before the constructor returns, so a client can connect at once, even
    // if the thread has not reached `accept` yet.
    RawListener() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 1) != 0)
            ADD_FAILURE() << "cannot listen on loopback";
        // Goes in as the room available and comes out as the size written, so it must be set
        // before the call.
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        // The system gives the port in network byte order, and the URL needs it in the host's.
        port_ = ntohs(address.sin_port);
        // Started in the body and not in the initializer list: `received_` is declared after
        // `thread_`, and the thread must not touch it before it is constructed.
        thread_ = std::thread([this] { Serve(); });
    }
    // Joins before closing, since the thread still uses the socket. The join ends once `Serve` has
    // had its connection, so a test that makes a listener must also send it a request.
    ~RawListener() {
        thread_.join();
        ::close(socket_);
    }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}", port_); }
    /// Everything before the body, once the request has come.
    std::string Head() {
        // Waiting for the thread to end is also what makes it correct to read `received_` without
        // a lock.
        thread_.join();
        // Leaves a joinable thread behind for the destructor, because `join` on a thread already
        // joined throws.
        thread_ = std::thread([] {});
        // The 4 keeps the blank line that ends the headers, so the expected text can close with
        // it.
        return received_.substr(0, received_.find("\r\n\r\n") + 4);
    }

private:
    // Runs on the listener's own thread: takes one connection, reads up to the end of the headers,
    // answers with success and closes.
    void Serve() {
        const int connection = ::accept(socket_, nullptr, nullptr);
        char buffer[4096];
        // TCP may deliver the headers in several pieces, so the search covers all that has been
        // gathered and not just the newest piece.
        while (received_.find("\r\n\r\n") == std::string::npos) {
            const auto count = ::recv(connection, buffer, sizeof buffer, 0);
            // Zero means that the peer has closed and a negative count is an error. Either way
            // nothing more will come, and the loop would not end by itself.
            if (count <= 0) break;
            received_.append(buffer, static_cast<std::size_t>(count));
        }
        // The length of 10 counts the bytes of `{"code":0}`, and has to change along with that
        // body.
        const std::string_view reply = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n{\"code\":0}";
        ::send(connection, reply.data(), reply.size(), 0);
        ::close(connection);
    }

    int socket_ = -1;
    int port_ = 0;
    std::thread thread_;
    // Written by the thread alone, and read by the test after the join in `Head`.
    std::string received_;
};

// Compares the whole head as one string, so a header that is added, dropped, moved or spelled
// otherwise fails it. The session line has nothing after its colon, since no login has run.
TEST_F(WebClientTest, EveryRequestCarriesTheCommonHeadersInOrderWithAnEmptySessionBeforeTheLogin) {
    const auto& user = GetModel<UserModel>();
    RawListener listener;
    // Points the client away from the fixture's server, whose record could not show the order or
    // the empty header.
    Http().SetServer(listener.Url());
    WebManager::Instance().Get({"/appcfg"});
    Pass(0.2f);
    const std::string head = listener.Head();
    // Doubled braces print as single ones, so the last header holds a JSON object. The first value
    // is the port alone, cut from the URL by the length of what stands before it.
    const std::string expected = fmt::format(
        "GET /appcfg HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nAccept: */*\r\ndeviceid: {}\r\nsessionid:\r\n"
        "channel: Google\r\ngameid: 2\r\nversion: 1.4.2\r\ngametype: 2\r\nplan: {}\r\nlaunch: {}\r\n"
        "thirdpartyid: {{\"adjust_adid\":\"{}\",\"googleads_id\":\"{}\"}}\r\n\r\n",
        listener.Url().substr(std::string_view("http://127.0.0.1:").size()), user.DeviceId, user.ReportPlan,
        user.LaunchGameNum, Platform::Instance().GetAdjustId(), user.AdID);
    EXPECT_EQ(head, expected);
}

TEST_F(WebClientTest, ARedirectToAnotherOriginCarriesNothingThatIdentifiesThePlayer) {
    // A second server on another port, which makes it another origin although the host is the
    // same. It and the list are declared before `serving`, so they are destroyed after it has
    // stopped the thread that uses them.
    httplib::Server other;
    std::mutex mutex;
    std::vector<httplib::Request> elsewhere;
    const auto record = [&](const httplib::Request& request, httplib::Response& response) {
        // Handlers run on the server's threads while the test reads the list on its own, so both
        // sides take the lock.
        const std::lock_guard lock(mutex);
        elsewhere.push_back(request);
        response.set_content(R"({"code":0})", "application/json");
    };
    other.Get(".*", record);
    other.Post(".*", record);
    const fixtures::Serving serving(other);
    // Covers a GET sent elsewhere with 302, a POST sent elsewhere with 307, and a 301 that stays
    // on the same origin. Other targets, `/same` among them, get the default answer.
    AnswerWith([&](const Request& request) -> std::optional<Reply> {
        if (request.target == "/appcfg") return Reply{.status = 302, .location = serving.BaseUrl() + "/away"};
        if (request.target == "/account/login") return Reply{.status = 307, .location = serving.BaseUrl() + "/in"};
        if (request.target == "/clientconfig") return Reply{.status = 301, .location = ServerUrl() + "/same"};
        return std::nullopt;
    });
    for (const auto& [command, post] : {std::pair{"/appcfg", false}, {"/account/login", true}}) {
        SCOPED_TRACE(command);
        // Getting the success body shows that the redirect was followed, since the first server
        // gave only the redirect itself.
        EXPECT_EQ(ReplyOf({command}, post), R"({"code":0})");
        const std::lock_guard lock(mutex);
        // The list is cleared at the end of each round, so one entry means that this command
        // reached the other server exactly once.
        ASSERT_EQ(elsewhere.size(), 1u);
        for (const char* header : {"deviceid", "sessionid", "thirdpartyid", "plan", "launch"})
            EXPECT_FALSE(elsewhere[0].has_header(header)) << header;
        EXPECT_EQ(elsewhere[0].method, post ? "POST" : "GET") << "a 307 keeps the method";
        elsewhere.clear();
    }
    // The server's own origin still gets them.
    EXPECT_EQ(ReplyOf({"/clientconfig"}, false), R"({"code":0})");
    // The record also holds the three requests that were redirected, so the followed one is the
    // last.
    const auto requests = TakeRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target, "/same");
    EXPECT_EQ(requests.back().headers.find("deviceid")->second, GetModel<UserModel>().DeviceId);
}

TEST_F(WebClientTest, AFailedRequestRepliesWithTheNetErrorCodeAndAFailedFetchWithFalse) {
    // The body is not JSON, yet the callback below still gets well-formed JSON with a code of its
    // own: the caller sees one shape of reply whether the server or the transfer failed.
    AnswerWith([](const Request&) { return Reply{404, "<html>not here</html>"}; });
    // Checks just the start, as the words of the reason are not fixed here.
    EXPECT_THAT(ReplyOf({"/appcfg"}, false), ::testing::StartsWith(R"({"code":-10001,"reason":")"));
    EXPECT_THAT(ReplyOf({"/account/login"}, true), ::testing::StartsWith(R"({"code":-10001,"reason":")"));

    // Stays empty until the callback runs, so the check below tells a fetch that reported failure
    // from one that never reported at all.
    std::optional<bool> fetched;
    WebManager::Instance().GetText(ServerUrl() + "/static/x.json", 1 << 10, [&](bool succeed, const std::string& text) {
        fetched = succeed;
        EXPECT_EQ(text, "");
    });
    Pass(0.2f);
    EXPECT_EQ(fetched, false);
    // The file fetch goes without the common headers.
    EXPECT_EQ(TakeRequests().back().headers.count("deviceid"), 0u);
}

// The steps add up from the moment of asking: at 0.5 seconds the panel is up, at 5.8 it has gone
// but no reply has come, and at 6.3 the time-out has replied.
TEST_F(WebClientTest, TheLoadingPanelGoesWithTheReplyAndASilentServerTimesOutAfterSixSeconds) {
    const auto isLoading = [] { return UIKit::GetPanel(PrefabRes::COMMON_LOADING) != nullptr; };
    auto& bundles = AssetBundleManager::Instance();
    // The bundle manager has to be initialized before it can load the bundle with the panel, so
    // each of the two steps gets its own frames.
    bundles.StartRoutine(bundles.Initialize());
    Pass(0.2f);
    bundles.LoadAssetBundleAsync("common.ab");  // The panel's template.
    Pass(0.3f);
    std::string reply;
    const auto keepReply = [&](const std::string& text) { reply = text; };

    // A server that takes the connection and never answers.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    // Port 0 again lets the system choose, and the address is read back further down.
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing ever calls `accept`. The system completes the connection for a listening socket by
    // itself, so the client connects and then waits for an answer.
    ASSERT_EQ(::listen(silent, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    // The fixture's own server is put back later in the test, before the second half asks it.
    Http().SetServer(fmt::format("http://127.0.0.1:{}", ntohs(address.sin_port)));
    WebManager::Instance().Get({"/solution/klondike", keepReply}, ENUM_LOADING_TYPE::loading_normal);
    Pass(0.5f);
    EXPECT_TRUE(isLoading());
    // Brings the total to 5.8 seconds, past the panel's own limit and just short of the request's.
    Pass(5.3f);
    EXPECT_EQ(reply, "") << "the time-out is six seconds";
    EXPECT_FALSE(isLoading()) << "the panel closes itself after three";
    Pass(0.5f);
    EXPECT_THAT(reply, ::testing::StartsWith(R"({"code":-10001,"reason":")"));
    ::close(silent);

    // A quick failure takes the panel away with its reply.
    Http().SetServer(ServerUrl());
    AnswerWith([](const Request&) { return Reply{500, "<html>broken</html>"}; });
    // Without this the text left by the time-out, which starts the same way, would satisfy the
    // next check.
    reply.clear();
    WebManager::Instance().Get({"/solution/klondike", keepReply}, ENUM_LOADING_TYPE::loading_delay);
    // Far less than the three seconds after which the panel closes itself, so its own limit cannot
    // be why it is absent.
    Pass(0.5f);
    EXPECT_THAT(reply, ::testing::StartsWith(R"({"code":-10001,"reason":")"));
    EXPECT_FALSE(isLoading());
}

// The two reports differ in result, place and pause times. The first pins the whole body, the
// second the parts that change.
TEST_F(WebClientTest, ALevelEndReportSendsItsFieldsInOrderWithTheFailModeOnlyForALoss) {
    WebLevelEndReportEvent report{.levelid = "12 3",
                                  .level = 7,
                                  .mode = ENUM_ENTER_GAME_LEVEL_TYPE::NewDeal,
                                  .failmode = ENUM_GAME_FAILED_TYPE::Restart,
                                  .result = ENUM_EXIT_GAME_LEVEL_TYPE::lose,
                                  .leveltype = LEVEL_TYPE::normal,
                                  .score = 10,
                                  .moves = 4,
                                  .validmove = 3,
                                  .startat = 1'700'000'000'123,
                                  .draw3 = 1,
                                  .quickplay = true};
    SendEvent(report);
    // Fields left unset are still sent, as zeros or as an empty list, while the unset
    // `levellocation` is missing altogether. Two names differ from the members: `validmove` goes
    // out as `validmoves`, and `overtimepoint` as `afktimes`.
    EXPECT_EQ(OnlyRequest().body,
              "levelid=12%203&level=7&failmode=4&mode=2&result=2&leveltype=1&score=10&moves=4&validmoves=3"
              "&background=0&cardback=0&cardface=0&undo=0&hint=0&magicwand=0&deadend=0&startat=1700000000123"
              "&duration=0&endat=0&draw3=1&quickplay=1&afktimes=%5b%5d&beginvalidmoves=0&flippedmoves=0"
              "&deadlockstockcount=0&quickplaycount=0&foundationtotablecount=0&pushmap_magiccount=0"
              "&pushmap_timepropcount=0&pushmap_steppropcount=0&revealusecount=0");

    // `failmode` still holds its value from the first report, so its absence from the second body
    // is decided by the result and not by an empty field.
    report.result = ENUM_EXIT_GAME_LEVEL_TYPE::win;
    report.levellocation = "daily";
    // Sent as a JSON list and then escaped: `[15,42]` becomes `%5b15%2c42%5d`.
    report.overtimepoint = {15, 42};
    SendEvent(report);
    const std::string body = OnlyRequest().body;
    EXPECT_THAT(body, ::testing::StartsWith("levelid=12%203&levellocation=daily&level=7&mode=2&result=1&"));
    EXPECT_THAT(body, ::testing::HasSubstr("&afktimes=%5b15%2c42%5d&"));
}

TEST_F(WebClientTest, AReportCarriesTheNamesOfItsEventAndKey) {
    // The key `unkown` is sent as an empty value and not by its name. Empty extras are still sent,
    // so the body has the same fields in each report.
    Platform::Instance().OnReportEvent(ReportEvent::CommonBtnClick, ReportKey::unkown, "ok");
    EXPECT_EQ(OnlyRequest().body, "eventtype=CommonBtnClick&eventkey=&eventvalue=ok&extra1=&extra2=&extra3=&deals=0");
    Platform::Instance().OnReportEvent(ReportEvent::FirebaseNotify, ReportKey::json, "{}");
    EXPECT_THAT(OnlyRequest().body, ::testing::StartsWith("eventtype=FirebaseNotify&eventkey=json&eventvalue=%7b%7d&"));
}

/// A report that a kill leaves without its answer goes again, byte for byte, after the next launch's login; one that
/// the server answered, or that the store holds garbled or for another address, does not.
TEST_F(WebClientTest, AReportLeftWithoutItsAnswerGoesAgainAfterTheNextLogin) {
    // No frame is stepped before the relaunch, so the report can reach the server only from what
    // was kept for the second run.
    SendEvent(WebPostReportEvent{"GameStart"});
    Relaunch();  // before the report left
    SendEvent<WebUserLoginEvent>();
    Pass(0.3f);
    const auto requests = TakeRequests();
    // The record spans both runs, so two requests also prove that the first run sent nothing.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/account/login");
    EXPECT_EQ(requests[1].target, "/event/report/");
    EXPECT_EQ(requests[1].body, "eventtype=GameStart&eventkey=&eventvalue=&extra1=&extra2=&extra3=&deals=0");
    // The entry goes away once the report is answered, which keeps a third launch from sending it
    // again.
    EXPECT_FALSE(Store().Has("UnsentReports"));

    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        // The stand-in answers no login here.
        if (level == Log::Level::Warning && line.find("login") == std::string_view::npos) warnings.emplace_back(line);
    });
    // The first text is cut off in the middle. In the second, a path starting with `@` joined
    // straight to the server's address would turn that address into user information and the rest
    // into the host. The third repeats a field name.
    for (const char* stored :
         {"[{\"id\":1,", R"([{"id":1,"path":"@elsewhere.example/","fields":[]}])",
          R"([{"id":1,"path":"/event/report/","fields":[{"name":"a","value":"1"},{"name":"a","value":"2"}]}])"}) {
        SCOPED_TRACE(stored);
        warnings.clear();
        Store().SetString("UnsentReports", stored);
        SendEvent<WebUserLoginEvent>();
        Pass(0.3f);
        const auto sent = TakeRequests();
        // The login alone went out, so nothing was sent from the bad entry.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].target, "/account/login");
        EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        // The bad entry is removed too, otherwise the same warning would come back at each login.
        EXPECT_FALSE(Store().Has("UnsentReports"));
    }
}

// What decides is whether sending again could help. An answer that is understood, refused or even
// unreadable ends the report, and so does a 404. A 503, a broken or refused connection and being
// offline keep it.
TEST_F(WebClientTest, AReportIsDroppedOnlyOnAnAnswerFromTheServerAndKeptAfterAFailureThatMayPass) {
    // `Arrange` runs after the server and the offline switch have been reset, so a case can
    // override either of them.
    struct Case {
        std::string What;
        std::function<void()> Arrange;
        Reply Answer;
        bool Kept;
    };
    // The offline case and the refused connection never reach the scripted answer, which is why
    // theirs is left at the default.
    const std::vector<Case> cases = {
        {"taken", [] {}, {}, false},
        {"refused by the server", [] {}, {200, R"({"code":5,"reason":"no"})"}, false},
        {"rubbish", [] {}, {200, "<html>hello</html>"}, false},
        {"not found", [] {}, {404, "<html>no</html>"}, false},
        {"a server in trouble", [] {}, {503, "<html>busy</html>"}, true},
        {"a closed connection", [] {}, {.closeEarly = true}, true},
        {"a refused connection", [] { Http().SetServer("http://127.0.0.1:1"); }, {}, true},
        {"offline", [] { Http().SetOffline(true); }, {}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.What);
        // The cases share one run. An entry kept by the case before would make this one look kept
        // as well.
        Store().Remove("UnsentReports");
        // Undoes what the previous case arranged, and so has to come before this one's `Arrange`.
        Http().SetServer(ServerUrl());
        Http().SetOffline(false);
        AnswerWith([&each](const Request&) { return each.Answer; });
        each.Arrange();
        SendEvent(WebPostReportEvent{"GameStart"});
        Pass(0.3f);
        EXPECT_EQ(Store().Has("UnsentReports"), each.Kept);
        TakeRequests();
    }
}

/// Keeping a report costs about as much with hundreds waiting as with none: the list is neither read nor written out
/// whole again for each one, which took the frame of every report tens of milliseconds once the list was full.
TEST_F(WebClientTest, AReportCostsAboutAsMuchWhenManyWaitAsWhenNoneDo) {
    // Nothing can leave, so the reports pile up and the time measured is that of keeping them, not
    // of sending.
    Http().SetOffline(true);
    constexpr int kReports = 40, kWaiting = 255;
    // Fills the store with a list of the given length and returns the real seconds that 40 further
    // reports take.
    const auto secondsFor = [this](std::size_t waiting) {
        nlohmann::json stored = nlohmann::json::array();
        // Ids run from 1 without gaps, so the next report gets the number after the list's length.
        // The last checks count on this.
        for (std::size_t id = 1; id <= waiting; ++id) {
            nlohmann::json fields = nlohmann::json::array();
            for (int field = 0; field < 12; ++field)
                fields.push_back({{"name", fmt::format("field{}", field)}, {"value", "a value of a kept report"}});
            stored.push_back({{"id", id}, {"path", "/level/report/entry/"}, {"fields", fields}});
        }
        Store().SetString("UnsentReports", stored.dump());
        // Kept out of the timing, since reading the stored list once may well take longer for a
        // long list. With 255 stored, this report is the 256th.
        SendEvent(WebPostReportEvent{"GameStart"});  // reads what is stored
        const auto start = std::chrono::steady_clock::now();
        for (int report = 0; report < kReports; ++report) SendEvent(WebPostReportEvent{"GameStart"});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Pass(0.1f);
        return seconds;
    };
    // The two run in this order, so the store read below holds the outcome of the long list.
    const double none = secondsFor(0), many = secondsFor(kWaiting);
    // The factor allows for noise, and the two milliseconds keep a very small first time from
    // making the limit too tight: 0.5 ms with none waiting allows 6 ms.
    EXPECT_LT(many, 8 * none + 0.002) << none << " s with none waiting";
    const auto kept = nlohmann::json::parse(Store().GetString("UnsentReports"));
    ASSERT_EQ(kept.size(), 256u) << "the oldest are dropped past the bound";
    // 255 stored, 1 to read them and 40 timed make 296 as the last id. With 256 kept the first is
    // 296 - 255 = 41, so ids 1 to 40 were dropped.
    EXPECT_EQ(kept.back()["id"], kWaiting + 1 + kReports);
    EXPECT_EQ(kept.front()["id"], kWaiting + 1 + kReports - 255);
}

TEST_F(WebClientTest, KeptReportsGoAfterTheLoginsAnswerWithItsSessionAndNotWithoutOne) {
    // Answers the login this way too, so the first half has a login that fails.
    AnswerWith([](const Request&) { return Reply{503, "busy"}; });
    SendEvent(WebPostReportEvent{"GameStart"});
    Pass(0.3f);
    ASSERT_TRUE(Store().Has("UnsentReports"));
    // A login without an answer sends nothing more.
    SendEvent<WebUserLoginEvent>();
    Pass(0.3f);
    auto requests = TakeRequests();
    // The report's first try and the login. A third request would mean that the kept report had
    // gone out after a failed login.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/account/login");
    EXPECT_TRUE(Store().Has("UnsentReports"));

    // The login is answered late on purpose: a report sent alongside it, and not after its answer,
    // would arrive without the session. The report itself gets the default success and can then be
    // dropped.
    AnswerWith([](const Request& request) -> std::optional<Reply> {
        if (request.target != "/account/login") return std::nullopt;
        return Reply{.body = R"({"code":0,"data":{"userid":7,"sessionid":"s-1"}})",
                     .delay = std::chrono::milliseconds(200)};
    });
    SendEvent<WebUserLoginEvent>();
    Pass(0.5f);
    requests = TakeRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/account/login");
    EXPECT_EQ(requests[1].target, "/event/report/");
    // The session comes from the answer to this very login, so it must be stored before the kept
    // reports are sent.
    EXPECT_EQ(requests[1].headers.find("sessionid")->second, "s-1");
    EXPECT_FALSE(Store().Has("UnsentReports"));
}

TEST_F(WebClientTest, AQuitWaitsABoundedWhileForTheAnswersOfTheReportsOnTheirWay) {
    // Delays the answers to reports alone, so a login in the same test is still answered at once.
    const auto answerAfter = [this](int milliseconds) {
        AnswerWith([milliseconds](const Request& request) -> std::optional<Reply> {
            if (request.target != "/event/report/") return std::nullopt;
            return Reply{.delay = std::chrono::milliseconds(milliseconds)};
        });
    };
    // Returns the real seconds that the relaunch took, which covers both the quit and the next
    // start.
    const auto quitSoonAfterAReport = [this] {
        SendEvent(WebPostReportEvent{"GameWin"});
        // Long enough for the report to reach the server, and too short for its delayed answer to
        // be back.
        Pass(0.05f);
        EXPECT_EQ(TakeRequests().size(), 1u) << "the report has left";
        const auto start = std::chrono::steady_clock::now();
        Relaunch();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Its answer comes while the game quits: the next login sends nothing again.
    answerAfter(800);
    // The answer needs 0.8 seconds, and the quit may go on once it has come. The limit leaves 0.6
    // for the rest of the quit and the new start.
    EXPECT_LT(quitSoonAfterAReport(), 1.4);
    EXPECT_FALSE(Store().Has("UnsentReports"));
    SendEvent<WebUserLoginEvent>();
    Pass(0.3f);
    // The login alone: the report was answered during the quit and is not repeated.
    EXPECT_EQ(TakeRequests().size(), 1u);

    // One that takes longer is kept, and the quit waits no longer than its bound.
    answerAfter(3000);
    const double quitSeconds = quitSoonAfterAReport();
    // The two limits enclose the wait: more than a second shows that the quit did wait, and less
    // than 2.5 that it gave up before the answer at three.
    EXPECT_GT(quitSeconds, 1.0);
    EXPECT_LT(quitSeconds, 2.5);
    EXPECT_TRUE(Store().Has("UnsentReports"));
}

TEST_F(WebClientTest, AGoodLoginStoresTheSessionAndTheAreaAndLaterRequestsCarryIt) {
    AnswerWith([](const Request& request) -> std::optional<Reply> {
        if (request.target != "/account/login") return std::nullopt;
        return Reply{200, R"({"code":0,"reason":"","data":{"userid":7,"sessionid":"s-1","areacode":"RU"}})"};
    });
    SendEvent<WebUserLoginEvent>();
    // Drains the record as well, so the later `OnlyRequest` sees just the request that follows the
    // login.
    const Request login = OnlyRequest();
    // The second part decodes to `{"stats":{"funTimeLevelCount":0}}`. With no push token set, the
    // body has no `notifytoken` between the two fields.
    EXPECT_THAT(login.body, ::testing::MatchesRegex(
                                R"(deviceinfo=[^&]+&userdata=%7b%22stats%22%3a%7b%22funTimeLevelCount%22%3a0%7d%7d)"));

    const auto& user = GetModel<UserModel>();
    EXPECT_EQ(user.Sessionid, "s-1");
    EXPECT_EQ(user.Userid, 7);
    EXPECT_EQ(user.AreaCode.Value(), "RU");
    WebManager::Instance().Post({"/notify/init"});
    EXPECT_EQ(OnlyRequest().headers.find("sessionid")->second, "s-1");
}

// The reply comes while the consent gate is up; the start routine asks for the consent and then starts the ads.
TEST_F(WebClientTest, ALoginBeforeTheAdsStartOnlyStoresTheAreaAndALaterOneSwitchesTheNetwork) {
    // Logs in with the given area and steps enough frames for the answer to be taken in. The
    // format string doubles its braces to get single ones in the JSON.
    const auto logIn = [this](const std::string& area) {
        AnswerWith([area](const Request& request) -> std::optional<Reply> {
            if (request.target != "/account/login") return std::nullopt;
            return Reply{200,
                         fmt::format(R"({{"code":0,"data":{{"userid":7,"sessionid":"s-1","areacode":"{}"}}}})", area)};
        });
        SendEvent<WebUserLoginEvent>();
        Pass(0.5f);
    };
    const auto askForConsent = [this] { GetModel<ConfigModel>().CommonConfig.showGDPR = 1; };
    // An earlier run asked, and the player agreed.
    askForConsent();
    // The form needs frames to open before the phone can answer it. The relaunch then begins a run
    // in which the player has already agreed.
    Platform::Instance().GoogleCmpUpdate();
    Pass(0.1f);
    sdk::Phone().AnswerForm(true);
    Relaunch();
    const auto& networks = sdk::Ads();

    logIn("US");
    EXPECT_EQ(GetModel<UserModel>().AreaCode.Value(), "US");
    // The area is known by now, yet it must not start a network by itself: that waits for
    // `InitAds`.
    EXPECT_TRUE(networks.Started.empty());
    EXPECT_TRUE(networks.Loads.empty()) << "no ad before the start routine";

    askForConsent();  // the client configuration, after the login
    Platform::Instance().InitAds();
    Pass(0.5f);
    EXPECT_THAT(networks.Started, ::testing::ElementsAre(sdk::AdNetwork::Mediating));
    // Nobody answered a form in this run, so the consent comes from the earlier one.
    EXPECT_EQ(networks.PartnerConsent, true);
    EXPECT_TRUE(AdSdk::Instance().IsAdLoaded(ENUM_AD_TYPE::Reward));

    logIn("RU");
    // The list keeps the order of the starts. The new area adds its network after the first one,
    // and no network is started twice.
    EXPECT_THAT(networks.Started, ::testing::ElementsAre(sdk::AdNetwork::Mediating, sdk::AdNetwork::Bidding));
    TakeRequests();
}

// On a very first run the form opens after the network has started, so the answer must follow it there.
TEST_F(WebClientTest, EachAnswerToTheConsentFormReachesTheStartedNetworkWhenTheFormCloses) {
    GetModel<ConfigModel>().CommonConfig.showGDPR = 1;
    Platform::Instance().InitAds();
    Pass(0.5f);
    const auto& networks = sdk::Ads();
    // Fatal when it fails, because the checks below ask what a started network was told.
    ASSERT_THAT(networks.Started, ::testing::ElementsAre(sdk::AdNetwork::Mediating));
    // An empty value is a state of its own here, distinct from the `false` of a refusal.
    EXPECT_EQ(networks.PartnerConsent, std::nullopt) << "the player has not answered yet";

    sdk::Phone().AnswerForm(false);
    Pass(0.1f);
    EXPECT_EQ(networks.PartnerConsent, false);
    // The settings open the form again.
    Platform::Instance().GoogleCmpPresentForm();
    // Gives the form time to open. The answer that follows is for this second form, not the first.
    Pass(0.1f);
    sdk::Phone().AnswerForm(true);
    Pass(0.1f);
    EXPECT_EQ(networks.PartnerConsent, true);
    TakeRequests();
}

// A token known before the login travels inside the login's body. What turns up while the login is
// under way waits for its answer and then goes in requests of its own.
TEST_F(WebClientTest, PushTokensAndANotificationWaitForTheLoginAndLeaveOnce) {
    AnswerWith([](const Request& request) -> std::optional<Reply> {
        if (request.target != "/account/login") return std::nullopt;
        return Reply{200, R"({"code":0,"reason":"","data":{"userid":7,"sessionid":"s-1","areacode":"US"}})"};
    });
    auto& user = GetModel<UserModel>();
    user.FirebaseMessiagingToken = "early";
    // The body is made up during this call: the token changes right after it, before any frame,
    // and the login still carries the early one.
    SendEvent<WebUserLoginEvent>();
    // These come while the login is on its way.
    user.FirebaseMessiagingToken = "late";
    user.FirebaseNotifyData = "{}";
    Pass(0.5f);

    const auto requests = TakeRequests();
    // Exactly three: the late token and the notification leave once each, in this order after the
    // login.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/account/login");
    EXPECT_THAT(requests[0].body, ::testing::MatchesRegex("deviceinfo=[^&]+&notifytoken=early&userdata=[^&]+"));
    EXPECT_EQ(requests[1].target, "/notify/init");
    EXPECT_EQ(requests[1].body, "notifytoken=late");
    EXPECT_EQ(requests[2].target, "/event/report/");
    EXPECT_THAT(requests[2].body, ::testing::StartsWith("eventtype=FirebaseNotify&eventkey=json&eventvalue=%7b%7d&"));
    // Both fields are emptied once sent, which is what keeps a later login from sending them
    // again.
    EXPECT_EQ(user.FirebaseMessiagingToken, "");
    EXPECT_EQ(user.FirebaseNotifyData, "");
}

TEST_F(WebClientTest, ALoginThatFailsOrAnswersRubbishLeavesThePlayerWithoutASession) {
    // Covers a refusal with otherwise good data, missing data, data of the wrong type, and texts
    // that are not JSON. Two more have a session with a line break or a null character: it becomes
    // a header value, where a line break would begin another header.
    const std::vector<std::string> replies = {
        R"({"code":3,"reason":"no","data":{"userid":7,"sessionid":"s-1","areacode":"RU"}})",
        R"({"code":0,"reason":""})",
        R"({"code":0,"data":{"userid":7,"sessionid":"s\r\nX-Injected: 1","areacode":"RU"}})",
        R"({"code":0,"data":{"userid":7,"sessionid":"s\u0000","areacode":"RU"}})",
        "<html>502 Bad Gateway</html>",
        "",
        R"({"code":0,"data":[]})",
    };
    for (const std::string& reply : replies) {
        AnswerWith([&](const Request&) { return Reply{200, reply}; });
        SendEvent<WebUserLoginEvent>();
        Pass(0.2f);
        TakeRequests();
        const auto& user = GetModel<UserModel>();
        EXPECT_EQ(user.Sessionid, "") << reply;
        // The area stays at its value from before the login, even where the reply's own area was
        // fine and only the session was bad.
        EXPECT_EQ(user.AreaCode.Value(), "US") << reply;
    }
}

// A bad area costs just the area, while a bad session costs both. An area that is absent or null
// leaves the stored one without a warning, but an empty string counts as a value and replaces it.
TEST_F(WebClientTest, ALoginTakesOnlyASessionAndAnAreaThatCanBeOneAndKeepsTheStoredAreaWithoutOne) {
    struct Case {
        std::string Data;
        std::string Session, Area;
        std::size_t Warnings;
    };
    // Four times the longest code, so 1024 characters: refused for its length, yet small enough
    // for the answer as a whole to be read.
    const std::string tooLong(4 * kLongestServerId, 'R');
    const std::string huge(1 << 20, 'R');
    // Exactly at the limit, which must still be taken.
    const std::string longest(kLongestServerId, 's');
    const std::vector<Case> cases = {
        {R"({"userid":7,"sessionid":"s-1"})", "s-1", "DE", 0},
        {R"({"userid":7,"sessionid":"s-1","areacode":null})", "s-1", "DE", 0},
        {R"({"userid":7,"sessionid":"s-1","areacode":")" + tooLong + R"("})", "s-1", "DE", 1},
        // Larger than any answer to the login: refused whole.
        {R"({"userid":7,"sessionid":"s-1","areacode":")" + huge + R"("})", "", "DE", 1},
        {R"({"userid":7,"sessionid":"s-1","areacode":"R\u0001U"})", "s-1", "DE", 1},
        {R"({"userid":7,"sessionid":")" + tooLong + R"(","areacode":"RU"})", "", "DE", 1},
        {R"({"userid":7,"sessionid":")" + longest + R"(","areacode":"RU"})", longest, "RU", 0},
        {R"({"userid":7,"sessionid":"s-1","areacode":""})", "s-1", "", 0},
    };
    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    auto& user = GetModel<UserModel>();
    for (const Case& each : cases) {
        // Cut short, since one of the cases is over a megabyte long and would flood the output of
        // a failure.
        SCOPED_TRACE(each.Data.substr(0, 60));
        user.Sessionid.clear();
        // Differs from the area in the replies and from the one a player starts with, so a kept
        // value can be told from a new or a reset one.
        user.AreaCode = "DE";
        AnswerWith([&each](const Request& request) -> std::optional<Reply> {
            if (request.target != "/account/login") return std::nullopt;
            return Reply{200, R"({"code":0,"data":)" + each.Data + "}"};
        });
        warnings.clear();
        SendEvent<WebUserLoginEvent>();
        Pass(0.3f);
        EXPECT_EQ(user.Sessionid, each.Session);
        EXPECT_EQ(user.AreaCode.Value(), each.Area);
        EXPECT_EQ(warnings.size(), each.Warnings) << ::testing::PrintToString(warnings);

        // Forgets the login, so that `OnlyRequest` below counts the following request alone.
        TakeRequests();
        WebManager::Instance().Post(
            {"/notify/init", [](const std::string& reply) { EXPECT_EQ(reply, R"({"code":0})"); }});
        // The server library drops an empty header.
        const auto headers = OnlyRequest().headers;
        const auto session = headers.find("sessionid");
        // A missing header stands for an empty session, so both sides compare as an empty string
        // in the cases that refuse it.
        EXPECT_EQ(session == headers.end() ? "" : session->second, each.Session) << "later requests still go";
    }
}

// Runs each kind of request against each kind of failure. One warning per failure is the rule:
// none would hide the fault, and a second would repeat it.
TEST_F(WebClientTest, EachFailedRequestLogsOneWarningThatNamesWhatWasAskedAndWhy) {
    constexpr float kRequest = WebManager::kRequestTimeoutSeconds;
    constexpr float kFile = WebManager::kFileTimeoutSeconds;
    // The time-out belongs to the route, since files and requests have limits of their own.
    struct Asked {
        std::string Name;  ///< What the warning names.
        std::function<void()> Ask;
        float TimeoutSeconds;
    };
    struct Failure {
        Reply How;
        std::string Why;
    };
    const std::vector<Asked> asked = {
        {"/clientconfig", [this] { SendEvent<WebGetClientConfigEvent>(); }, kRequest},
        {"/appcfg", [this] { SendEvent<WebGetVersionConfigEvent>(); }, kRequest},
        {"/solution/klondike",
         [this] {
             SendEvent(WebGetSolutionEvent{1, "IDpV4GJmMBeoHZa5TCnU1Wc8fO39kYAg6dl0X"});
         },
         kRequest},
        {"/static/level/klondike/klondike/fixedLevels_9.9.9.json",
         [this] {
             // With the last field empty the path is built from the names: `klondike` and
             // `fixedLevels` with version 9.9.9 end up as `klondike/fixedLevels_9.9.9.json`.
             SendEvent(WebGetConfigEvent{"klondike", "fixedLevels", "9.9.9", "", "", ""});
         },
         kFile},
        {"/static/common/strip/9.9.9.json",
         [this] {
             // A last field that is set serves as the folder instead, and the version alone
             // becomes the file's name, under `strip`.
             SendEvent(WebGetConfigEvent{"common", "strip", "9.9.9", "", "", "/static/common"});
         },
         kFile},
        {"/account/login", [this] { SendEvent<WebUserLoginEvent>(); }, kRequest},
        {"/event/report/", [this] { SendEvent(WebPostReportEvent{"GameStart"}); }, kRequest},
    };
    // The first has a body that would count as success, so the status alone must make it fail. The
    // second ends after the headers, and the third answers too late.
    const std::vector<Failure> failures = {
        {{.status = 500, .body = R"({"code":0})"}, "HTTP status 500"},
        {{.closeEarly = true}, "partial file"},
        {{.delay = std::chrono::milliseconds(2500)}, "timeout"},
    };
    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    SendCommand<LoadVersionConfigCommand>();
    for (const Asked& each : asked) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(each.Name + ", " + failure.Why);
            // Only this request fails: the reports that it may set off are answered.
            AnswerWith([&](const Request& request) -> std::optional<Reply> {
                // Compares the start only, because a target may go on with a query.
                if (!request.target.starts_with(each.Name)) return std::nullopt;
                return failure.How;
            });
            warnings.clear();
            each.Ask();
            // A late answer shows up once the time-out has run, so it gets that time and a second
            // more. The other failures come at once.
            Pass(failure.How.delay.count() > 0 ? each.TimeoutSeconds + 1 : 0.5f);
            ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
            EXPECT_THAT(warnings[0], ::testing::HasSubstr(each.Name));
            EXPECT_THAT(warnings[0], ::testing::HasSubstr(failure.Why));
            // A panel left open by this round would otherwise still be there for the next.
            UIKit::CloseAllPanel();
            TakeRequests();
        }
    }
}

// A value nested too deep, first among the members of a reply or a downloaded file, on every route: the text is
// refused whole with a short warning that says why, and the game goes on. It is as deep as the smallest reply that a
// route takes, 2 KB, holds.
TEST_F(WebClientTest, AValueNestedTooDeepIsRefusedWholeOnEveryRoute) {
    // The opening and closing brackets make 1800 bytes, and with the rest the text comes to 1864,
    // below the 2048 that the smallest route takes. A deeper value could be refused for its size,
    // and the depth would go untested.
    constexpr int kDeep = 900;
    const std::string deep = std::string(kDeep, '[') + std::string(kDeep, ']');
    // What follows the deep value is a well-formed success, so the refusal can only be due to the
    // nesting.
    const std::string text = R"({"deep":)" + deep + R"(,"code":0,"reason":"","data":{"cooldown":1,"levels":[]}})";
    const std::vector<std::pair<std::string, std::function<void()>>> routes = {
        {"/clientconfig", [this] { SendEvent<WebGetClientConfigEvent>(); }},
        {"/appcfg", [this] { SendEvent<WebGetVersionConfigEvent>(); }},
        {"/solution/klondike",
         [this] {
             SendEvent(WebGetSolutionEvent{1, "IDpV4GJmMBeoHZa5TCnU1Wc8fO39kYAg6dl0X"});
         }},
        {"/static/level/klondike/klondike/fixedLevels_9.9.9.json",
         [this] {
             SendEvent(WebGetConfigEvent{"klondike", "fixedLevels", "9.9.9", "", "", ""});
         }},
        {"/static/common/strip/9.9.9.json",
         [this] {
             SendEvent(WebGetConfigEvent{"common", "strip", "9.9.9", "", "", "/static/common"});
         }},
        {"/account/login", [this] { SendEvent<WebUserLoginEvent>(); }},
        {"/event/report/", [this] { SendEvent(WebPostReportEvent{"GameStart"}); }},
    };
    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        // Takes in the levels above a warning as well, so an error logged on the way is held to
        // the same length limit.
        if (level >= Log::Level::Warning) warnings.emplace_back(line);
    });
    SendCommand<LoadVersionConfigCommand>();
    for (const auto& [name, ask] : routes) {
        SCOPED_TRACE(name);
        AnswerWith([&](const Request& request) -> std::optional<Reply> {
            if (!request.target.starts_with(name)) return std::nullopt;
            return Reply{200, text};
        });
        warnings.clear();
        ask();
        Pass(0.5f);
        // Asks for at least one such line and not for exactly one, as a route may log more about
        // the same refusal.
        EXPECT_TRUE(std::ranges::any_of(warnings, [](const std::string& line) {
            return line.find("nests deeper than 64") != std::string::npos;
        })) << ::testing::PrintToString(warnings);
        // The text sent is 1864 bytes long, so a line under 1000 cannot have quoted it whole.
        for (const std::string& line : warnings) EXPECT_LT(line.size(), 1000u);
        UIKit::CloseAllPanel();
        TakeRequests();
    }
    EXPECT_EQ(GetModel<UserModel>().Sessionid, "");
}

/// The memory that the process holds now.
std::size_t ResidentBytes() {
    // Linux gives the sizes here in pages, the total first and the resident part second. The first
    // is read just to get past it.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    // Turns pages into bytes: 5000 pages of 4096 bytes are 20,480,000.
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The client has to give up while the body is still arriving, as there is no end to wait for.
// Memory, frame time and the stored configuration show that it did so early and kept nothing.
TEST_F(WebClientTest, AReplyThatNeverEndsFailsAtItsRoutesLimitWithOneWarningAndKeepsNothing) {
    // 64 MB, an eighth of the 512 MB that the server is ready to send, so a client that gathered
    // the whole body would go well past it.
    constexpr std::size_t kMostGrowth = 64 << 20;
    constexpr auto kLongestFrame = std::chrono::milliseconds(250);
    struct Asked {
        std::string Name;
        std::function<void()> Ask;
    };
    const std::vector<Asked> asked = {
        {"/clientconfig", [this] { SendEvent<WebGetClientConfigEvent>(); }},
        {"/appcfg", [this] { SendEvent<WebGetVersionConfigEvent>(); }},
        {"/static/common/strip/9.9.9.json",
         [this] {
             SendEvent(WebGetConfigEvent{"common", "strip", "9.9.9", "", "", "/static/common"});
         }},
        {"/static/level/klondike/klondike/fixedLevels_9.9.9.json",
         [this] {
             SendEvent(WebGetConfigEvent{"klondike", "fixedLevels", "9.9.9", "", "", ""});
         }},
    };
    std::vector<std::string> warnings;
    Log::Listen([&warnings](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    SendCommand<LoadVersionConfigCommand>();
    const auto& config = GetModel<ConfigModel>();
    // Taken after the command above has run, so whatever it loads belongs to the state that must
    // stay unchanged.
    const std::string adsBefore = JsonUtils::ToJson(config.AdsConfig);
    const std::string versionsBefore = JsonUtils::ToJson(config.Version);
    for (const Asked& each : asked) {
        SCOPED_TRACE(each.Name);
        AnswerWith([&](const Request& request) -> std::optional<Reply> {
            if (!request.target.starts_with(each.Name)) return std::nullopt;
            return Reply{.endless = true};
        });
        warnings.clear();
        // Measured anew for each route, so memory still held from an earlier one does not count
        // against this one.
        const std::size_t before = ResidentBytes();
        each.Ask();
        Pass(0.5f);
        EXPECT_LT(ResidentBytes(), before + kMostGrowth);
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_THAT(warnings[0], ::testing::HasSubstr(each.Name));
        EXPECT_THAT(warnings[0], ::testing::HasSubstr("larger than"));
        TakeRequests();
    }
    // Covers the frames of all the routes together, so one slow refusal is enough to fail it.
    EXPECT_LT(LongestFrame(), kLongestFrame);
    // Compared as JSON text, which shows a change in any member that is written out, including one
    // from a reply applied in part.
    EXPECT_EQ(JsonUtils::ToJson(config.AdsConfig), adsBefore);
    EXPECT_EQ(JsonUtils::ToJson(config.Version), versionsBefore);
}

}  // namespace
}  // namespace Tovrin::Common::Testing
