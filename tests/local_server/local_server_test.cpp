/*
 * Runs a LocalServer over a temporary folder and checks its replies, its limits and how it stops.
 * Well-formed requests go through an httplib client, while split, stalled or malformed ones go
 * through raw sockets, so that a test decides when each piece leaves and sees when the server
 * closes. The server works on threads of this process, which lets the replaced operator new fail
 * its allocations and spare the test's own. Timing checks allow kPromptly, so a request that had
 * to sit out another client's time-out shows up as late. The last two tests start the server
 * program as a child process instead.
 */
#include "local_server/local_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>
#include <thread>

namespace {

/// While it is below the largest size, allocations of at least so many bytes fail on every thread but `gTestThread`.
std::atomic<size_t> gFailingBytes = SIZE_MAX;
// Holds no running thread's id until a FailingAllocations is built, and is read only for sizes
// that reach the limit.
std::atomic<std::thread::id> gTestThread;

}  // namespace

// The replacements pair malloc with free, which the compiler cannot see through the operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
    // The size is compared first, so with the limit at SIZE_MAX an ordinary allocation costs one
    // relaxed load. With a limit of 0 every size qualifies, and only the thread decides.
    if (size >= gFailingBytes.load(std::memory_order_relaxed) && std::this_thread::get_id() != gTestThread.load()) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would pass for exhausted memory, while operator new owes a
    // real pointer even for size 0.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new: the memory comes from malloc and must go back
// through free.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
// The compiler may pick this sized form for a delete; free needs no size, so both forms do the
// same.
void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace local_server {
namespace {

/// Makes the server's allocations of at least `bytes` fail while it lives.
class FailingAllocations {
public:
    // Spares the thread that constructs it, so build it on the test's thread. The id is stored
    // before the limit drops, so no allocation is judged against an outdated id.
    explicit FailingAllocations(size_t bytes) {
        gTestThread = std::this_thread::get_id();
        gFailingBytes = bytes;
    }
    // A copy's destructor would lift the limit while the original still lives.
    FailingAllocations(const FailingAllocations&) = delete;
    // Sets the limit back to SIZE_MAX rather than to an earlier value, so two of these must not
    // overlap.
    ~FailingAllocations() { gFailingBytes = SIZE_MAX; }
};

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

/// A client's connection to the server, which sends nothing unless told to.
class Connection {
public:
    // Returns once the handshake is done, which the system can complete before the server accepts;
    // tests that need the server to hold the connection therefore sleep for kPickUp.
    explicit Connection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            // The destructor does not run for an object whose constructor throws, so the socket is
            // closed here.
            close(socket_);
            throw std::runtime_error("cannot connect");
        }
    }
    Connection(const Connection&) = delete;
    // Virtual because tests keep Tricklers in pointers to Connection, and their thread has to be
    // joined on deletion.
    virtual ~Connection() { close(socket_); }

    /// Whether the server has closed the connection by `deadline`; whatever it answered first is read past, into
    /// `answer` when one is given.
    bool ClosedBy(Clock::time_point deadline, std::string* answer = nullptr) const {
        // The clock is read anew each round, so a steady flow of bytes or interrupted waits cannot
        // push the deadline back.
        for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
            pollfd readable{socket_, POLLIN, 0};
            // The cast rounds down: 0.4 ms left would become 0, and poll would spin until the
            // deadline. Adding 1 makes it wait 1 ms instead.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
            if (poll(&readable, 1, static_cast<int>(left)) <= 0) continue;
            char reply[256];
            // MSG_DONTWAIT keeps recv from blocking past the deadline should poll's report prove
            // stale; that case gives EAGAIN and another round.
            const ssize_t got = recv(socket_, reply, sizeof reply, MSG_DONTWAIT);
            if (got > 0 && answer) answer->append(reply, static_cast<size_t>(got));
            // Zero bytes mean an orderly close. Errors such as ECONNRESET count as closed too,
            // since a server that closes with input unread may cause a reset.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return true;
        }
        return false;
    }

    /// What the server sends by `deadline`, up to `count` bytes.
    std::string Receive(size_t count, Clock::time_point deadline) const {
        std::string answer;
        // A `count` of 0 gives an empty text at once, without waiting.
        for (auto now = Clock::now(); now < deadline && answer.size() < count; now = Clock::now()) {
            pollfd readable{socket_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
            if (poll(&readable, 1, static_cast<int>(left)) <= 0) continue;
            char reply[256];
            // Asks for no more than is still missing, so bytes after the first `count` stay in the
            // socket. A caller can take the 25 bytes of "100 Continue" here and leave the final
            // reply to ClosedBy.
            const ssize_t got = recv(socket_, reply, std::min(sizeof reply, count - answer.size()), MSG_DONTWAIT);
            // A close ends the wait early, and the text may then be shorter than `count`.
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) break;
            if (got > 0) answer.append(reply, static_cast<size_t>(got));
        }
        return answer;
    }

    // With MSG_NOSIGNAL, sending to a closed connection fails with an error instead of ending the
    // test program by SIGPIPE.
    bool Send(char byte) const { return send(socket_, &byte, 1, MSG_NOSIGNAL) == 1; }
    // True only when the whole text was taken. An empty text sends nothing and succeeds, which the
    // silent crowd relies on.
    bool Send(std::string_view text) const {
        return send(socket_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }

private:
    const int socket_;
};

/// Sends a request that never ends, a byte at a time, as a slow or hostile client does, for at most kTrickleLimit: the
/// bytes of `start`, then one 'a' after another.
class Trickler : public Connection {
public:
    // Far below the read time-outs the tests set, 500 ms and 3 s, so a time-out that started over
    // with each byte would never close a Trickler.
    static constexpr auto kByteGap = 20ms;
    // Longer than the 4 s (a 3 s time-out plus kPromptly) within which the tests expect the close,
    // so the client does not fall silent first.
    static constexpr auto kTrickleLimit = 5s;
    // Stops inside a header's value: the 'a's that follow lengthen that value, and the head never
    // gets its blank line.
    static constexpr auto kHead = "GET /appcfg HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";

    explicit Trickler(int port, std::string start = kHead)
        : Connection(port), start_(std::move(start)), sending_([this] { Trickle(); }) {}
    // Runs before the base destructor closes the socket. Without the join, the thread could send
    // on a descriptor number that already belongs to something else.
    ~Trickler() override {
        stop_ = true;
        sending_.join();
    }

private:
    void Trickle() {
        const auto end = Clock::now() + kTrickleLimit;
        for (size_t sent = 0; !stop_ && Clock::now() < end; ++sent) {
            // A failed send is how the thread learns that the server has closed the connection.
            if (!Send(sent < start_.size() ? start_[sent] : 'a')) return;
            std::this_thread::sleep_for(kByteGap);
        }
    }

    const std::string start_;
    std::atomic<bool> stop_ = false;
    // Must stay the last member: the thread starts during construction and reads `start_` and
    // `stop_`, which have to be initialised before it.
    std::thread sending_;
};

int PortOf(const std::string& baseUrl) {
    return std::stoi(baseUrl.substr(baseUrl.rfind(':') + 1));
}

/// The server program, run with `flags`; killed at the end of the test unless it has ended.
class ServerProgram {
public:
    // Starts the program with its standard output on a pipe, then blocks until it has printed a
    // line or closed that output.
    explicit ServerProgram(std::vector<std::string> flags) {
        flags.insert(flags.begin(), KLONDIKE_BINARY_DIR "/klondike-server");
        std::vector<char*> argv;
        // These pointers lead into the strings of `flags`, which must not change until the program
        // is spawned.
        for (std::string& flag : flags) argv.push_back(flag.data());
        argv.push_back(nullptr);
        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        posix_spawn_file_actions_addclose(&actions, output[1]);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end has to go before reading; otherwise fgets would wait
        // forever on a program that ends without printing.
        close(output[1]);
        FILE* lines = fdopen(output[0], "r");
        char line[64] = {};
        if (spawned == 0 && fgets(line, sizeof line, lines)) firstLine_ = std::string(line, strcspn(line, "\n"));
        fclose(lines);
        // Checked only now, so that both ends of the pipe are closed before the throw.
        if (spawned != 0) throw std::runtime_error("cannot start the server program");
    }
    ServerProgram(const ServerProgram&) = delete;
    ~ServerProgram() {
        // Once End has collected the program, pid_ is -1, and kill(-1) would signal every process
        // this user may reach.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }

    /// The first line it printed, without its end; empty when it printed none.
    const std::string& FirstLine() const { return firstLine_; }

    /// Sends `signal`, unless it is 0, and waits up to `limit` for the program to end. Gives its wait status, or
    /// nothing when it still runs.
    std::optional<int> End(int signal, Clock::duration limit) {
        if (signal != 0) kill(pid_, signal);
        for (const auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
            int status = 0;
            // WNOHANG returns 0 while the program runs, so the loop looks again every 10 ms until
            // the limit.
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // After the wait the system may give this number to another process, so it is
                // forgotten. End must not be given a signal after this point.
                pid_ = -1;
                return status;
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = -1;
    std::string firstLine_;
};

// Leaves the head open: tests append further header lines and the blank line that ends it.
constexpr auto kPost = "POST /notify/init HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";

/// Long enough for the server to take up a new connection.
constexpr auto kPickUp = 200ms;
/// What "at once" allows on a loaded test machine.
constexpr auto kPromptly = 1s;

// Gives each test a new folder, server and client. The last two are optional so that a test can
// stop the server or replace it with one that has other time-outs; the client must then be
// replaced too, as the port may differ.
class LocalServerTest : public testing::Test {
protected:
    void SetUp() override {
        // Lies beside the served folder "server", as the target for paths that try to climb out of
        // it.
        Write("secret.json", "secret");
        // The length is given because the text holds a NUL; without it the string would end after
        // "zip".
        Write("server/photo/1.ab", std::string("zip\0bytes", 9));
        Write("server/config/fixedLevels.json", "levels");
        Write("server/config/common/strip.json", "strip");
        // Each line is a level id and its solution. "abc" begins "abcd", so a lookup that matched
        // only the start of an id would give the wrong line.
        Write("server/solutions/draw1.txt", "abc SW1\nabcd cSW1WH1\n");
        Write("server/solutions/draw3.txt", "xyz SW3\n");
        fs::copy(KLONDIKE_SOURCE_DIR "/content/config/configVersion.json", folder_ / "server/config");
        server_.emplace(folder_);
        client_.emplace(server_->BaseUrl());
        // Paths must reach the server as the tests write them, with their own escapes such as %2e
        // and %ff.
        client_->set_url_encode(false);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((folder_ / name).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on file before
        // the next request.
        std::ofstream(folder_ / name) << text;
    }
    httplib::Response Get(const std::string& path) { return Answer(client_->Get(path)); }
    Json GetJson(const std::string& path) { return Json::parse(Get(path).body); }
    Json Post(const std::string& path, const std::string& form) {
        return Json::parse(Answer(client_->Post(path, form, "application/x-www-form-urlencoded")).body);
    }
    // A request without a reply becomes a default Response with status -1 and no body: status
    // checks fail normally, and GetJson and Post throw a parse error.
    static httplib::Response Answer(const httplib::Result& result) { return result ? *result : httplib::Response(); }
    int Port() const { return PortOf(server_->BaseUrl()); }

    // The process id keeps test programs that run side by side out of each other's folders.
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
    // Each path is asked twice, with its fields and without them. The event form shows that a
    // field that is present but empty counts as given.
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
    // In turn: an id known only in the other draw mode, the start of an id, a mode without a file,
    // a solution in place of an id, a byte that is not UTF-8 and so cannot go into JSON as it
    // stands, and one parameter missing each way.
    for (const std::string query :
         {"drawcount=3&levelid=abc", "drawcount=1&levelid=ab", "drawcount=2&levelid=xyz", "drawcount=1&levelid=SW1",
          "drawcount=1&levelid=%ff", "drawcount=1", "levelid=abc"}) {
        EXPECT_NE(GetJson("/solution/klondike?" + query).at("code"), 0) << query;
    }
}

TEST_F(LocalServerTest, OffersTheBuiltInVersionsAndServesFilesWhereTheyPoint) {
    const Json versions = GetJson("/appcfg").at("data");
    EXPECT_EQ(versions, Json::parse(std::ifstream(folder_ / "server/config/configVersion.json")));
    // The path is built from the server's own answer. The version stands only in the request:
    // fixedLevels_1.0.0.json is read from fixedLevels.json.
    EXPECT_EQ(Get(versions.value("levelBaseUrl", "") + "/klondike/fixedLevels_1.0.0.json").body, "levels");
    EXPECT_EQ(Get(versions.value("commonBaseUrl", "") + "/strip/1.0.0.json").body, "strip");
    EXPECT_EQ(Get("/photo/1.ab").body, std::string("zip\0bytes", 9));
    // Both ends of a range are included: bytes 2 to 4 of "zip\0bytes" are 'p', NUL and 'b'.
    EXPECT_EQ(Answer(client_->Get("/photo/1.ab", {{"Range", "bytes=2-4"}})).body, std::string("p\0b", 3));
    EXPECT_EQ(GetJson("/clientconfig")["data"]["adstrategy"]["cooldown"], 30);

    // Replaced while the server runs: the next request must see the broken text and answer with an
    // error code.
    Write("server/config/configVersion.json", "{");
    EXPECT_NE(GetJson("/appcfg").at("code"), 0);
}

TEST_F(LocalServerTest, FindsNothingOutsideItsFolder) {
    // Besides unknown names and a folder, these climb with plain and escaped dots, name an
    // absolute path, or use the versioned form. For example, "../../../secret" taken from
    // server/config/common would be the secret.json beside "server".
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

    // The client asks to keep its connection, so the stop below must not wait for an idle one to
    // end.
    client_->set_keep_alive(true);
    EXPECT_EQ(Get("/appcfg").status, 200);
    const auto start = std::chrono::steady_clock::now();
    server_.reset();
    // Each server is destroyed before the next is built on the same port. A port still held, even
    // by the remains of a closed connection, would make the constructor throw.
    for (int run = 0; run < 10; ++run) LocalServer again(folder_, port);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

TEST_F(LocalServerTest, AnswersARequestThatArrivesInPieces) {
    const std::string kForm = "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
    struct Pieces {
        std::vector<std::string> pieces;
        /// What the server answers at once to the first piece, before the others are sent.
        std::string interim;
    };
    // The cuts fall inside a header name, between the CR and LF of the blank line, inside the body
    // and around the last chunk. The chunk size d is hexadecimal for 13, the length of
    // "notifytoken=t".
    const std::vector<Pieces> requests = {
        {{"GET /appcfg HTTP/1.1\r\nHo", "st: 127.0.0.1\r\n", "\r", "\n"}},
        {{"POST /notify/init HTTP/1.1\r\n" + kForm + "Content-Length: 13\r\n\r\n", "notifytoken=t"}},
        {{"POST /notify/init HTTP/1.1\r\n" + kForm + "Content-Length: 13\r\n\r\nnotify", "token=t"}},
        {{"POST /notify/init HTTP/1.1\r\n" + kForm + "Transfer-Encoding: chunked\r\n\r\n", "d;x=y\r\nnotify",
          "token=t\r", "\n0\r\n", "\r\n"}},
        {{"POST /notify/init HTTP/1.1\r\n" + kForm + "Expect: 100-continue\r\nContent-Length: 13\r\n\r\n",
          "notifytoken=t"},
         kContinue},
        {{"POST /notify/init HTTP/1.1\r\n" + kForm + "Expect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n",
          "d\r\nnotifytoken=t\r\n0\r\n\r\n"},
         kContinue},
    };
    for (const auto& [pieces, interim] : requests) {
        SCOPED_TRACE(pieces.front());
        const Connection connection(Port());
        for (const std::string& piece : pieces) {
            ASSERT_TRUE(connection.Send(piece));
            // Compares addresses, not texts, to pick out the first piece. An empty `interim` is
            // met without waiting.
            if (&piece == &pieces.front()) {
                EXPECT_EQ(connection.Receive(interim.size(), Clock::now() + kPromptly), interim);
            }
            // Without the pause the system could join the pieces, and the server would read them
            // as one.
            std::this_thread::sleep_for(kPickUp);
        }
        std::string answer;
        EXPECT_TRUE(connection.ClosedBy(Clock::now() + kPromptly, &answer));
        EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200 "));
        EXPECT_THAT(answer, testing::HasSubstr(R"("code":0)"));
    }
}

TEST_F(LocalServerTest, SlowOrSilentClientsNeitherStarveTheOthersNorKeepTheirConnections) {
    struct Crowd {
        int clients;
        const char* kind;
        /// What each client sends before it stalls, or before it trickles when it does.
        std::string opening;
        bool trickles;
        std::chrono::milliseconds readTimeout;
        std::chrono::milliseconds replyTimeout = kReplyTimeout;
    };
    // Over the head limit, as in RefusesAtOnceWhatItWillNotServe, but these clients leave the
    // refusal unread while the others are served.
    const std::string longHead = "GET /appcfg HTTP/1.1\r\nX-Long: " + std::string(9000, 'a');
    // Larger than the buffers of the connection: the server has to wait to write the rest.
    Write("server/large.bin", std::string(8 << 20, 'a'));
    // A read or reply time-out past kPromptly shows a request that waits for the crowd's.
    for (const auto& [clients, kind, opening, trickles, readTimeout, replyTimeout] :
         {Crowd{8, "trickling", Trickler::kHead, true, 500ms}, Crowd{100, "silent", "", false, 500ms},
          Crowd{100, "stalling", "G", false, 3s}, Crowd{100, "trickling", Trickler::kHead, true, 3s},
          Crowd{16, "stalling past the longest head", longHead, false, 3s},
          Crowd{16, "stalling after a length past the limit", std::string(kPost) + "Content-Length: 2000000\r\n\r\n",
                false, 3s},
          Crowd{16, "trickling a chunked body", std::string(kPost) + "Transfer-Encoding: chunked\r\n\r\n1000\r\n", true,
                3s},
          Crowd{16, "trickling a body without a length", std::string(kPost) + "\r\n", true, 3s},
          Crowd{16, "reading nothing of a large reply", "GET /large.bin HTTP/1.1\r\n\r\n", false, 3s, 300ms}}) {
        SCOPED_TRACE(testing::Message() << clients << " " << kind);
        server_.emplace(folder_, 0, readTimeout, replyTimeout);
        client_.emplace(server_->BaseUrl());
        // Longer than kPromptly, so a late answer still arrives and fails the time check instead
        // of looking like no answer.
        client_->set_read_timeout(5s);
        // Taken before the first connection, so the deadline below counts from a client's start
        // and not from its last byte. With a 500 ms time-out the whole crowd must be gone 1.5 s
        // after this.
        const auto start = Clock::now();
        std::vector<std::unique_ptr<Connection>> others;
        for (int client = 0; client < clients; ++client) {
            if (trickles) {
                others.push_back(std::make_unique<Trickler>(Port(), opening));
            } else {
                others.push_back(std::make_unique<Connection>(Port()));
                if (!opening.empty()) {
                    EXPECT_TRUE(others.back()->Send(opening));
                }
            }
        }
        std::this_thread::sleep_for(kPickUp);

        const auto asked = Clock::now();
        EXPECT_EQ(Get("/appcfg").status, 200);
        EXPECT_LT(Clock::now() - asked, kPromptly);
        for (const auto& other : others) EXPECT_TRUE(other->ClosedBy(start + readTimeout + kPromptly));
    }
}

TEST_F(LocalServerTest, RefusesAtOnceWhatItWillNotServe) {
    struct Refused {
        const char* what;
        std::string request;
        const char* status;
    };
    // 3000 lines of 6 bytes make 18,000 bytes, with no single line long enough to be refused by
    // itself.
    std::string shortLines;
    for (int line = 0; line < 3000; ++line) shortLines += "a: b\r\n";
    // Several of these announce a body that never follows, so a server that waited for it would
    // miss the deadline. The chunk size 200000 is hexadecimal for 2,097,152, the 2 << 20 bytes
    // sent after it.
    for (const auto& [what, request, status] : {
             Refused{"many short header lines", "GET /appcfg HTTP/1.1\r\n" + shortLines + "\r\n", "431"},
             Refused{"a head longer than the limit without its end",
                     "GET /appcfg HTTP/1.1\r\nX-Long: " + std::string(9000, 'a'), "431"},
             Refused{"two lengths", std::string(kPost) + "Content-Length: 13\r\nContent-Length: 0\r\n\r\nnotifytoken=t",
                     "400"},
             Refused{"a length that is not a plain number",
                     std::string(kPost) + "Content-Length: +13\r\n\r\nnotifytoken=t", "400"},
             Refused{"a length beside a chunked body",
                     std::string(kPost) + "Content-Length: 0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "400"},
             Refused{"a length past the limit", std::string(kPost) + "Content-Length: 2000000\r\n\r\n", "413"},
             Refused{"a chunked body past the limit",
                     std::string(kPost) + "Transfer-Encoding: chunked\r\n\r\n200000\r\n" + std::string(2 << 20, 'a'),
                     "413"},
             Refused{"a chunk size that does not read as one",
                     std::string(kPost) + "Transfer-Encoding: chunked\r\n\r\n 0xd\r\nnotifytoken=t\r\n0\r\n\r\n",
                     "400"},
             Refused{"an encoding other than chunks", std::string(kPost) + "Transfer-Encoding: gzip\r\n\r\n", "501"},
             Refused{"an expectation other than to continue",
                     std::string(kPost) + "Expect: much\r\nContent-Length: 13\r\n\r\n", "417"},
             Refused{"an expectation to continue with a length past the limit",
                     std::string(kPost) + "Expect: 100-continue\r\nContent-Length: 2000000\r\n\r\n", "413"},
             Refused{"more than one range", "GET /photo/1.ab HTTP/1.1\r\nRange: bytes=0-1,0-\r\n\r\n", "416"},
             Refused{"two ranges in two headers",
                     "GET /photo/1.ab HTTP/1.1\r\nRange: bytes=0-\r\nRange: bytes=0-\r\n\r\n", "400"},
         }) {
        SCOPED_TRACE(what);
        const Connection connection(Port());
        ASSERT_TRUE(connection.Send(request));
        std::string answer;
        // Reads up to the close, so the refusal must arrive whole: a reset caused by input left
        // unread could discard it.
        EXPECT_TRUE(connection.ClosedBy(Clock::now() + kPromptly, &answer));
        EXPECT_THAT(answer, testing::StartsWith(std::string("HTTP/1.1 ") + status + " "));
    }
    EXPECT_EQ(Get("/appcfg").status, 200);
}

TEST_F(LocalServerTest, HoldsNoMoreConnectionsOrBytesThanItTakes) {
    struct Crowd {
        const char* what;
        size_t clients;
        std::string sent;
        /// What the one after them is answered at once.
        std::string answer;
    };
    // Announces one byte more than it sends, so the server has to hold a million bytes and go on
    // waiting.
    const std::string nearlyAll = std::string(kPost) + "Content-Length: 1000001\r\n\r\n" + std::string(1000000, 'a');
    // The division rounds down, so these bodies fit and one more does not: under a limit of
    // 10,500,000, ten would hold 10,000,000 and the eleventh would pass it.
    for (const auto& [what, clients, sent, answer] :
         {Crowd{"silent connections", kMaxConnections, "", ""},
          Crowd{"bodies that stall", kMaxRequestBytes / 1000000, nearlyAll, "HTTP/1.1 503 "}}) {
        SCOPED_TRACE(what);
        // The 3 s time-out outlasts the checks on `last`, so the crowd still holds its places when
        // that one is judged.
        server_.emplace(folder_, 0, 3s);
        client_.emplace(server_->BaseUrl());
        std::vector<std::unique_ptr<Connection>> crowd;
        for (size_t client = 0; client < clients; ++client) {
            crowd.push_back(std::make_unique<Connection>(Port()));
            ASSERT_TRUE(crowd.back()->Send(sent));
        }
        std::this_thread::sleep_for(kPickUp);
        const Connection last(Port());
        // The result is left unchecked, since the server may close before it has taken the whole
        // text.
        last.Send(sent);
        std::string answered;
        EXPECT_TRUE(last.ClosedBy(Clock::now() + kPromptly, &answered));
        // Any text starts with an empty `answer`, so for silent connections only the close counts.
        EXPECT_THAT(answered, testing::StartsWith(answer));

        // Closes the crowd well before its time-out; the server must free the places and bytes as
        // soon as the clients leave.
        crowd.clear();
        std::this_thread::sleep_for(kPickUp);
        EXPECT_EQ(Get("/appcfg").status, 200);
    }
}

TEST_F(LocalServerTest, ARequestThatRunsOutOfMemoryFailsAlone) {
    struct Failing {
        const char* what;
        size_t bytes;
        std::string request;
    };
    // The first limit, 262,144 bytes, spares small allocations and hits the buffer for a
    // 900,000-byte body. The second, 0, fails every allocation off the test's thread.
    for (const auto& [what, bytes, request] :
         {Failing{"a large body", 256 << 10,
                  std::string(kPost) + "Content-Length: 900000\r\n\r\n" + std::string(900000, 'a')},
          Failing{"any request", 0, "GET /appcfg HTTP/1.1\r\n\r\n"}}) {
        SCOPED_TRACE(what);
        {
            // Ends with the inner block, so the request after it runs with memory again and shows
            // that the server survived.
            const FailingAllocations failing(bytes);
            const Connection connection(Port());
            connection.Send(request);
            EXPECT_TRUE(connection.ClosedBy(Clock::now() + kPromptly));
        }
        EXPECT_EQ(Get("/appcfg").status, 200);
    }
}

TEST_F(LocalServerTest, StoppingClosesTheConnectionsThatAreOpen) {
    const Trickler trickler(Port());
    std::this_thread::sleep_for(kPickUp);
    const auto start = Clock::now();
    // Destroys the server in the middle of a request. Waiting for that client to finish could take
    // up to kTrickleLimit, far past kPromptly.
    server_.reset();
    EXPECT_LT(Clock::now() - start, kPromptly);
    EXPECT_TRUE(trickler.ClosedBy(Clock::now() + kPickUp));
}

TEST_F(LocalServerTest, TheProgramReadsItsPortInDecimal) {
    const std::string port = std::to_string(Port());
    // Frees the port, so that the program can take the same one.
    server_.reset();
    // Reading a leading 0 as a sign of octal would give another port or none.
    for (const std::string& text : {"0" + port, "00" + port}) {
        ServerProgram program({"--content", folder_.string(), "--port", text});
        EXPECT_EQ(program.FirstLine(), "http://127.0.0.1:" + port) << text;
    }
    // One past the largest port, a sign, a hexadecimal prefix, a trailing letter, no digits, and a
    // number too large for 32 bits.
    for (const std::string text : {"65536", "-1", "0x50", "80a", "", "99999999999"}) {
        ServerProgram program({"--content", folder_.string(), "--port", text});
        EXPECT_EQ(program.FirstLine(), "") << text;
        // Signal 0 sends nothing: the program has to end by itself, with a failing exit status.
        const std::optional<int> status = program.End(0, kPromptly);
        EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) != 0) << text;
    }
}

TEST_F(LocalServerTest, TheProgramEndsOnSigtermWhileAConnectionIsOpen) {
    ServerProgram program({"--content", folder_.string()});
    // Stops the test here, as PortOf would throw on an empty line.
    ASSERT_NE(program.FirstLine(), "") << "the program printed no address";

    const Trickler trickler(PortOf(program.FirstLine()));
    std::this_thread::sleep_for(kPickUp);
    const std::optional<int> status = program.End(SIGTERM, kPromptly);
    ASSERT_TRUE(status) << "the program did not end on SIGTERM";
    // A program killed by the signal's default action would not count as exited, so this asks for
    // an orderly end with status 0.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

}  // namespace
}  // namespace local_server
