// The engine's client of the board (RemoteGameService) against a real loglark-server.

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/remote/RemoteGameService.h"
#include "server/tests/ServerFixture.h"

namespace server_test {
namespace {

using engine::RemoteGameService;

// Drives the service from the test's own thread. It pumps before it asks done(), so even a
// condition that already holds gets one Pump, and it waits for news between rounds instead of
// spinning. False means that five minutes passed without done() holding.
bool PumpUntil(RemoteGameService& s, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (std::chrono::steady_clock::now() < deadline) {
        s.Pump();
        if (done()) return true;
        s.WaitForNews(std::chrono::seconds(1));
    }
    return false;
}

// These tests do not use the ServerTest fixture, so the arguments are given here, without a
// --game. The comma sits inside the #ifdef so that the list is well formed in both builds.
std::unique_ptr<ServerProcess> Start(const TestDatabase& db) {
    return ServerProcess::Start({"--db", db.url(), "--workers", "2"
#ifdef SERVER_TEST_ASAN
                                 ,
                                 "--worker-memory", "0"
#endif
    });
}

std::string Url(const ServerProcess& s) { return "http://127.0.0.1:" + std::to_string(s.port()); }

// A board that is down: a port of 127.0.0.1 held bound and never listened on, so a connection
// is refused at once and no other server of a parallel test can come up there.
class DeadPort {
public:
    // sin_port stays 0, which lets the kernel choose a free port, and getsockname reads the choice
    // back. If any step fails, mPort stays 0, and the test must check for that before using it.
    DeadPort() {
        mFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (mFd >= 0 && bind(mFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(mFd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            mPort = ntohs(addr.sin_port);
    }
    // Closing the socket frees the port, so the object has to live as long as the address is meant
    // to be dead.
    ~DeadPort() {
        if (mFd >= 0) close(mFd);
    }
    // A copy would close the same descriptor a second time.
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;
    int port() const { return mPort; }

private:
    int mFd = -1;
    int mPort = 0;
};

// The last run has its verdict, whichever it is.
bool LastRunSettled(const RemoteGameService& s) {
    // The list can still be empty just after SubmitRun, so that is checked before back() is
    // called.
    return !s.Runs().empty() && (s.Runs().back().status == "accepted" || s.Runs().back().status == "refused");
}

TEST(RemoteGameServiceTest, SignsInOnceSendsARunAndShowsTheBoard) {
    // Declared before the server and therefore destroyed after it, so the database outlives the
    // process that uses it.
    TestDatabase db("sqlite");
    auto server = Start(db);
    ASSERT_TRUE(server);
    TempDir player;
    const Recorded& run = BotRun(5);
    std::string id;
    {
        RemoteGameService s({Url(*server), player.path(), "Ann"});
        bool answered = false, ok = false;
        // Two flags, so that a refused sign-in also ends the wait and fails on `ok` at once
        // instead of after five minutes.
        s.SignIn([&](bool signedIn, const std::string&) { answered = true, ok = signedIn; });
        ASSERT_TRUE(PumpUntil(s, [&] { return answered; }));
        ASSERT_TRUE(ok);
        EXPECT_TRUE(s.IsSignedIn());
        id = s.playerId();
        struct stat st {};
        ASSERT_EQ(stat((player.path() + "/game-server/account.json").c_str(), &st), 0);
        // The mask drops the file type bits. 0600 lets only the owner read or write the account
        // file.
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        s.SubmitRun(run.score, run.replay);
        ASSERT_TRUE(PumpUntil(s, [&] { return LastRunSettled(s); }))
            << (s.Runs().empty() ? "no run" : s.Runs().back().status + " " + s.Runs().back().reason);
        ASSERT_EQ(s.Runs().back().status, "accepted") << s.Runs().back().reason;
        EXPECT_EQ(s.Runs().back().score, run.score);

        RemoteGameService::Board top, me;
        bool gotTop = false, gotMe = false;
        // Both requests are made before either is waited for, and the one wait below accepts their
        // answers in either order.
        s.RequestBoard(10, false, [&](const RemoteGameService::Board& b) { top = b, gotTop = true; });
        s.RequestStanding(2, true, [&](const RemoteGameService::Board& b) { me = b, gotMe = true; });
        ASSERT_TRUE(PumpUntil(s, [&] { return gotTop && gotMe; }));
        ASSERT_TRUE(top.ok) << top.error;
        ASSERT_EQ(top.entries.size(), 1u);
        EXPECT_EQ(top.entries[0].name, "Ann");
        EXPECT_EQ(top.entries[0].score, run.score);
        EXPECT_EQ(top.entries[0].rank, 1);
        ASSERT_TRUE(me.ok) << me.error;
        EXPECT_EQ(me.rank, 1);
        EXPECT_EQ(me.score, run.score);
    }
    // Signed in again from the same folder: the same player, and the run's verdict kept.
    RemoteGameService again({Url(*server), player.path(), "Ann"});
    bool answered = false;
    again.SignIn([&](bool, const std::string&) { answered = true; });
    ASSERT_TRUE(PumpUntil(again, [&] { return answered; }));
    EXPECT_EQ(again.playerId(), id);
    // Exactly one: the run was read back from the folder and not entered a second time.
    ASSERT_EQ(again.Runs().size(), 1u);
    EXPECT_EQ(again.Runs()[0].status, "accepted");
}

TEST(RemoteGameServiceTest, RunsMadeWhileTheServerIsDownAreSentLater) {
    TestDatabase db("sqlite");
    DeadPort down;
    ASSERT_NE(down.port(), 0);
    const std::string deadUrl = "http://127.0.0.1:" + std::to_string(down.port());
    TempDir player;
    const Recorded& run = BotRun(6);
    {
        RemoteGameService s({deadUrl, player.path(), "Offline"});
        // `ok` starts as true, so the check below passes only if the callback really reported a
        // failure.
        bool answered = false, ok = true;
        s.SignIn([&](bool signedIn, const std::string&) { answered = true, ok = signedIn; });
        // Submitted without waiting for the sign-in, so the run is made while there is no account
        // yet.
        s.SubmitRun(run.score, run.replay);
        ASSERT_TRUE(PumpUntil(s, [&] { return answered && !s.Runs().empty(); }));
        EXPECT_FALSE(ok);
        EXPECT_EQ(s.Runs().back().status, "sending");
    }
    // The first service is gone by now, so the file is what carries the run over to the next one.
    ASSERT_TRUE(std::filesystem::exists(player.path() + "/game-server/outbox.json"));
    // The server is up (at another port): the waiting run goes out and is verified.
    auto up = Start(db);
    ASSERT_TRUE(up);
    RemoteGameService s({Url(*up), player.path(), "Offline"});
    // No callback is needed, because the wait below watches the run. Nothing is submitted here
    // either: the run that gets its verdict is the one from the folder.
    s.SignIn(nullptr);
    ASSERT_TRUE(PumpUntil(s, [&] { return LastRunSettled(s); }))
        << (s.Runs().empty() ? "no run" : s.Runs().back().status + " " + s.Runs().back().reason);
    ASSERT_EQ(s.Runs().back().status, "accepted") << s.Runs().back().reason;
    EXPECT_TRUE(s.IsSignedIn());
    EXPECT_EQ(s.Runs().back().score, run.score);
}

TEST(RemoteGameServiceTest, OnlyAPlainHostAndPortIsAnAddress) {
    for (const char* good : {"http://127.0.0.1:8080", "https://board.example.org", "http://[::1]:80"})
        EXPECT_TRUE(RemoteGameService::ValidUrl(good, nullptr)) << good;
    // Each row breaks one rule: empty, no scheme, another scheme, no host, a path, a space, a user
    // part.
    for (const char* bad :
         {"", "127.0.0.1:8080", "ftp://x", "http://", "http://host/path", "http://a b", "http://user@host"})
        EXPECT_FALSE(RemoteGameService::ValidUrl(bad, nullptr)) << bad;
}

}  // namespace
}  // namespace server_test
