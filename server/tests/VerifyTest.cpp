// Verification: only a run the game itself replays to the claimed score enters the board.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "server/tests/ServerFixture.h"

namespace server_test {
namespace {

// Sends recorded bot runs, untouched or altered, to a running server over HTTP and checks what
// verdict, board and statistics come of them. A submission is only queued (202 with an id), so the
// tests poll Verdict for that id before they look at the board or the counts; read earlier, those
// could still miss the run. Recordings are kept for the whole process and shared between tests, so
// alterations are made on copies. The class adds nothing to its base and serves to give the suite
// a name of its own, under which the last line runs it once per database.
class VerifyTest : public ServerTest {};

// A verdict object without a reason key yields the default instead of throwing, so the caller's
// expectation fails with the verdict printed.
std::string Reason(const json& verdict) { return verdict.value("reason", ""); }

// The replay without the `n`-th tap (its down and up lines) after the first few.
std::string WithoutTap(const std::string& replay, int n) {
    std::istringstream in(replay);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    int downs = 0;
    // Stopping one short of the end ensures that a down line has a line after it to erase with it;
    // written as i + 1 < size, the test also holds for an empty replay, where size - 1 would wrap
    // around.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(" down ") == std::string::npos) continue;
        if (++downs == n) {
            // Removes two lines, the down and whatever follows it, so it relies on the up line
            // coming directly after its down. With fewer than n taps nothing is erased and the
            // lines come back unchanged, which callers catch by comparing with the original.
            lines.erase(lines.begin() + static_cast<long>(i), lines.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The three runs are submitted before any verdict is awaited, so several can be in the queue
// together and each must still come back with its own score.
TEST_P(VerifyTest, GenuineRunsEnterTheBoardWithTheirScoreAndRank) {
    auto server = StartServer();
    ASSERT_TRUE(server);
    Api api(*server);
    const int seeds[] = {3, 4, 5};
    std::vector<Player> players;
    std::vector<std::string> ids;
    for (const int seed : seeds) {
        players.push_back(api.Register("Bot " + std::to_string(seed)));
        const auto [status, body] = api.Submit(players.back(), BotRun(seed).score, BotRun(seed).replay);
        ASSERT_EQ(status, 202) << body.dump();
        EXPECT_EQ(body["status"], "queued");
        ids.push_back(body["id"]);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const json v = api.Verdict(players[i], ids[i]);
        EXPECT_EQ(v["status"], "accepted") << v.dump();
        EXPECT_EQ(v["score"], BotRun(seeds[i]).score);
        EXPECT_EQ(v["replayed"], BotRun(seeds[i]).score);
        EXPECT_EQ(v["reason"], "");
    }
    // Ranked by score, one entry each; equal scores share a rank.
    std::vector<std::pair<std::int64_t, std::string>> expected;
    for (const int seed : seeds) expected.push_back({BotRun(seed).score, "Bot " + std::to_string(seed)});
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The runs were just made, so the week's board and the one for all time must show the same
    // three entries, and a limit of 3 cuts none of them off.
    for (const char* period : {"", "?period=week", "?period=all&limit=3"}) {
        const json board = api.Board(period);
        ASSERT_EQ(board["entries"].size(), 3u) << period << board.dump();
        for (std::size_t i = 0; i < 3; ++i) {
            const json& e = board["entries"][i];
            EXPECT_EQ(e["score"], expected[i].first);
            EXPECT_EQ(e["name"], expected[i].second);
            std::int64_t rank = 1;
            // A rank is one more than the number of strictly higher scores: 90, 90 and 50 would
            // give ranks 1, 1 and 3.
            for (const auto& [score, name] : expected) rank += score > expected[i].first ? 1 : 0;
            EXPECT_EQ(e["rank"], rank) << e.dump();
        }
    }
    EXPECT_EQ(api.Board("?limit=1")["entries"].size(), 1u);
    // The player's own standing, with the entries around.
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto r = api.Get("/v1/board/me?around=1", players[i].token);
        ASSERT_TRUE(r);
        const json me = json::parse(r->body);
        std::int64_t rank = 1;
        for (const auto& [score, name] : expected) rank += score > BotRun(seeds[i]).score ? 1 : 0;
        EXPECT_EQ(me["rank"], rank) << me.dump();
        EXPECT_EQ(me["score"], BotRun(seeds[i]).score);
        const json& around = me["entries"];
        const auto self =
            std::find_if(around.begin(), around.end(), [&](const json& e) { return e["player"] == players[i].id; });
        ASSERT_NE(self, around.end()) << me.dump();
        // One neighbour is asked for on either side. Among three different scores the middle
        // player sees 3 entries, while the first and the last have a neighbour on one side only
        // and see 2.
        EXPECT_EQ(around.size(), rank == 2 ? 3u : 2u) << me.dump();
    }
    // A better run replaces the player's best.
    for (const int seed : {6, 7, 9, 10}) {
        // Only a run that beats the first player's seed 3 score can show a replacement, so lower
        // or equal ones are passed over and the loop ends after the first that does. If no seed
        // beats it, nothing more is submitted.
        if (BotRun(seed).score <= BotRun(3).score) continue;
        const auto [status, body] = api.Submit(players[0], BotRun(seed).score, BotRun(seed).replay);
        ASSERT_EQ(status, 202);
        EXPECT_EQ(api.Verdict(players[0], body["id"])["status"], "accepted");
        const json board = api.Board();
        // Still three: the better run takes the place of the player's old entry and does not add a
        // fourth.
        EXPECT_EQ(board["entries"].size(), 3u);
        const auto me = std::find_if(board["entries"].begin(), board["entries"].end(),
                                     [&](const json& e) { return e["player"] == players[0].id; });
        ASSERT_NE(me, board["entries"].end());
        EXPECT_EQ((*me)["score"], BotRun(seed).score);
        break;
    }
    const json stats = api.Stats();
    // At least 3, since the better run above may have made it 4.
    EXPECT_GE(stats["queue"]["accepted"].get<int>(), 3);
    EXPECT_EQ(stats["queue"]["refused"], 0);
    EXPECT_GT(stats["verifyMs"]["count"].get<int>(), 0);
}

TEST_P(VerifyTest, ClaimsTheReplayDoesNotBearOutAreRefusedWithTheirReason) {
    // Sets the frame limit that the "longer than a run" case exceeds by exactly one, with its end
    // line at 100001.
    auto server = StartServer({"--max-frames", "100000"});
    ASSERT_TRUE(server);
    Api api(*server);
    const Recorded& run = BotRun(3);
    const Recorded& two = BotRun(8, 2);
    // The + 1 keeps the newline that closes the last event and drops only the end line, so the
    // missing end is the one thing wrong with this replay.
    const std::string cutShort = run.replay.substr(0, run.replay.rfind("\nend ") + 1);
    // Cut at a third of the run, with an end line there: the run is still going at the end.
    std::string midRun;
    {
        const std::int64_t cut = run.frames / 3;
        std::istringstream in(run.replay);
        for (std::string l; std::getline(in, l);) {
            // Event lines start with @ and their frame number, and atoll stops at the first
            // character that is no digit. For a run of 3000 frames the cut is 1000: an event at
            // @1000 is kept, one at @1001 ends the copy, and "end 1000" is appended.
            if (!l.empty() && l[0] == '@' && std::atoll(l.c_str() + 1) > cut) break;
            // When no event lies beyond the cut, the original end line is reached first; stopping
            // here keeps the copy from having two.
            if (l.rfind("end ", 0) == 0) break;
            midRun += l + "\n";
        }
        midRun += "end " + std::to_string(cut) + "\n";
    }
    const std::string tooLong = WithHeader(run.replay, "end", "100001");
    struct Case {
        const char* what;
        std::string replay;
        std::int64_t claim;
        std::string reason;  // a part of the reason given
    };
    // Each case needs a replay that differs in more than comments or spacing, because the same run
    // sent again by the same player can be answered as a duplicate with 200 instead of the 202
    // expected below. That is why the lowered claim also changes the clock line.
    const std::vector<Case> cases = {
        {"a raised claim", run.replay, run.score + 1, "not the claimed " + std::to_string(run.score + 1)},
        {"a lowered claim", WithHeader(run.replay, "clock", "2026-02-03T04:05:06+00:00"), run.score - 1,
         "not the claimed"},
        {"another version", WithHeader(run.replay, "version", "0.9.1"), run.score, "Loglark 0.9.1"},
        {"other data tables", WithHeader(run.replay, "data", "0123456789abcdef"), run.score, "other data tables"},
        {"no end", cutShort, run.score, "no end line"},
        {"ends mid-run", midRun, run.score, "ends before its run does"},
        {"longer than a run", tooLong, run.score, "more than a run"},
        {"two runs", two.replay, two.score, "holds 2 runs"},
        {"a malformed event", WithComment(run.replay, "x") + "", run.score, ""},
    };
    const Player p = api.Register("Cheat");
    for (const Case& c : cases) {
        std::string replay = c.replay;
        if (std::string(c.what) == "a malformed event") {
            // An event the game cannot read, placed among the others.
            const auto at = replay.find("\n@");
            // The position found is the newline before the first event, so one further on is the
            // start of that line and the new event becomes a whole line ahead of it.
            replay.insert(at + 1, "@5 jump 1 2\n");
        }
        const auto [status, body] = api.Submit(p, c.claim, replay);
        ASSERT_EQ(status, 202) << c.what << ": " << body.dump();
        const json v = api.Verdict(p, body["id"]);
        EXPECT_EQ(v["status"], "refused") << c.what << ": " << v.dump();
        EXPECT_NE(Reason(v).find(c.reason), std::string::npos) << c.what << ": " << v.dump();
        if (std::string(c.what) == "a raised claim") {
            // A refused verdict still carries the score the game reached, so the player can be
            // told what the run was really worth.
            EXPECT_EQ(v["replayed"], run.score);
        }
    }
    EXPECT_TRUE(api.Board()["entries"].empty());
    // One refusal per case, nine in all: no case was merged with another as a duplicate.
    EXPECT_EQ(api.Stats()["queue"]["refused"], static_cast<int>(cases.size()));
}

TEST_P(VerifyTest, AReplayEditedByOneTapIsScoredAsItReplays) {
    auto server = StartServer();
    ASSERT_TRUE(server);
    Api api(*server);
    const Recorded& run = BotRun(4);
    const Player p = api.Register("Editor");
    for (const int tap : {3, 20}) {
        const std::string edited = WithoutTap(run.replay, tap);
        ASSERT_NE(edited, run.replay);
        // What a missing tap does to the run cannot be known beforehand, so the game is asked here
        // first and its report decides which verdict the server has to give.
        const json report = ReplayReport(edited);
        // The check for an object comes first because the fields may be looked up only in a report
        // that is one.
        const bool oneRun = report.is_object() && report["runs"].size() == 1 && !report["runInProgress"].get<bool>();
        const auto [status, body] = api.Submit(p, run.score, edited);
        ASSERT_EQ(status, 202) << body.dump();
        const json v = api.Verdict(p, body["id"]);
        if (oneRun && report["runs"][0]["score"] == run.score) {
            EXPECT_EQ(v["status"], "accepted") << v.dump();
        } else {
            // Refused either because the score changed or because the edit no longer leaves
            // exactly one finished run; only in the first case is there a single score to compare
            // with.
            EXPECT_EQ(v["status"], "refused") << v.dump();
            if (oneRun) {
                EXPECT_EQ(v["replayed"], report["runs"][0]["score"]) << v.dump();
            }
        }
    }
    // Claimed as it replays, an edited run counts like any other.
    const std::string edited = WithoutTap(run.replay, 10);
    const json report = ReplayReport(edited);
    ASSERT_TRUE(report.is_object());
    // An edit that does not leave one finished run has no score to claim, and then this last part
    // checks nothing.
    if (report["runs"].size() == 1 && !report["runInProgress"].get<bool>() && report["runs"][0]["death"] != "") {
        const std::int64_t score = report["runs"][0]["score"];
        const auto [status, body] = api.Submit(p, score, edited);
        ASSERT_EQ(status, 202) << body.dump();
        EXPECT_EQ(api.Verdict(p, body["id"])["status"], "accepted");
        EXPECT_EQ(api.Board()["entries"][0]["score"], score);
    }
}

TEST_P(VerifyTest, TheSameRunIsCountedOnce) {
    auto server = StartServer();
    ASSERT_TRUE(server);
    Api api(*server);
    const Recorded& run = BotRun(5);
    const Player ann = api.Register("Ann"), bob = api.Register("Bob");
    const auto [status, first] = api.Submit(ann, run.score, run.replay);
    ASSERT_EQ(status, 202);
    // Again, and again with comments, blank lines and spacing changed: the same run.
    std::string respaced = WithComment(run.replay, "once more");
    // The + 1 lands at the start of the events line, so an empty line and one of three spaces go
    // in just before it.
    respaced.insert(respaced.find("\nevents\n") + 1, "\n   \n");
    respaced.replace(respaced.find("seed "), 5, "seed \t ");
    std::string crlf;
    // The same text with Windows line ends: every newline becomes a carriage return and a newline.
    for (const char c : run.replay) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& again : {run.replay, respaced, crlf}) {
        const auto [s, body] = api.Submit(ann, run.score, again);
        // 200 instead of 202 tells that nothing new was queued; the answer points to the first
        // submission's id, whether or not that has its verdict yet.
        EXPECT_EQ(s, 200) << body.dump();
        EXPECT_EQ(body["id"], first["id"]);
        EXPECT_EQ(body["duplicate"], true);
    }
    // Ann's run has to be accepted before Bob's changed copy is sent, since the copy is refused
    // for matching a run already counted.
    EXPECT_EQ(api.Verdict(ann, first["id"])["status"], "accepted");
    // Another player sending the same run is turned away.
    const auto [s2, body2] = api.Submit(bob, run.score, respaced);
    // Turned away at submission, before any replaying, because comments and spacing do not hide
    // that the file is the same.
    EXPECT_EQ(s2, 409) << body2.dump();
    EXPECT_TRUE(body2["error"].is_string());
    // A copy with its clock line changed is another file but the same run: refused once played.
    const auto [s3, body3] = api.Submit(bob, run.score, WithHeader(run.replay, "clock", "2026-02-03T04:05:06+00:00"));
    ASSERT_EQ(s3, 202) << body3.dump();
    const json copy = api.Verdict(bob, body3["id"]);
    EXPECT_EQ(copy["status"], "refused") << copy.dump();
    EXPECT_NE(Reason(copy).find("the same run as one already counted"), std::string::npos) << copy.dump();
    const json board = api.Board();
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["name"], "Ann");
    EXPECT_EQ(api.Stats()["queue"]["accepted"], 1);
}

// The game under its limits: a replay that never ends, one that spins, one that reaches for the
// network. Each limit gets a server of its own, so that no other limit can stop the game first.
TEST_P(VerifyTest, TheGameRunsUnderItsLimitsAndWithoutANetwork) {
    // Starts a server with the given limits and the fake game, which takes its orders from a
    // "fake:" comment in the replay. Board and isolation are added to the verdict because the
    // callers have no other access to this server.
    auto verdictOn = [&](const std::vector<std::string>& limits, const std::string& replay, std::int64_t claim) {
        auto server = StartServer(limits, FAKE_GAME_EXE);
        if (!server) return json();
        Api api(*server);
        const Player p = api.Register("Limits");
        const auto [status, body] = api.Submit(p, claim, replay);
        EXPECT_EQ(status, 202) << body.dump();
        // Without a 202 there is no id to ask about; the null value used instead turns into an
        // object when the board is assigned to it.
        json v = status == 202 ? api.Verdict(p, body["id"]) : json();
        v["board"] = api.Board()["entries"];
        v["isolation"] = api.Stats()["isolation"];
        return v;
    };
    // The timeout is given in milliseconds and reported in seconds: 1500 reads as 1.5 s in the
    // reason.
    const json stalled =
        verdictOn({"--worker-timeout", "1500"}, WithComment(BotRun(3).replay, "fake: stall"), BotRun(3).score);
    EXPECT_EQ(stalled["status"], "refused");
    EXPECT_NE(Reason(stalled).find("did not finish within 1.5 s"), std::string::npos) << stalled.dump();
    const json spun = verdictOn({"--worker-cpu", "1"}, WithComment(BotRun(4).replay, "fake: spin"), BotRun(4).score);
    EXPECT_EQ(spun["status"], "refused");
    EXPECT_NE(Reason(spun).find("processor time"), std::string::npos) << spun.dump();

    // A listener of the test's own on 127.0.0.1: a game with a network would reach it and make
    // up a score; without one, the real game replays the run.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Nobody calls accept: the kernel completes connections into the backlog by itself, which is
    // enough for a connect to succeed.
    ASSERT_EQ(listen(listener, 4), 0);
    socklen_t len = sizeof addr;
    // The port was left at 0 for the system to choose, so the real number has to be read back
    // before it can be written into the replay.
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const Recorded& run = BotRun(6);
    const json reached =
        verdictOn({}, WithComment(run.replay, "fake: connect " + std::to_string(ntohs(addr.sin_port))), 999999);
    // Closed only after the verdict is in, because a connection refused for want of a listener
    // would look just like a game without a network.
    close(listener);
    // Searching backwards from position 0 makes this a test for a prefix. Where the server reports
    // that it could not isolate the game, the checks below would say nothing about it, so the test
    // is skipped.
    if (reached["isolation"].get<std::string>().rfind("WARNING", 0) == 0)
        GTEST_SKIP() << "this system allows no network namespace: " << reached["isolation"];
    EXPECT_EQ(reached["status"], "refused") << reached.dump();
    // The refusal alone could have other causes; the run's true score in place of the claimed
    // 999999 shows that the replay was really played.
    EXPECT_EQ(reached["replayed"], run.score) << "the real game replayed it: " << reached.dump();
    EXPECT_TRUE(reached["board"].empty());
}

// Runs each test above twice, with the database kind as its parameter, so both kinds must give the
// same verdicts, ranks and counts.
INSTANTIATE_TEST_SUITE_P(Db, VerifyTest, ::testing::Values("sqlite", "postgres"), DbName);

}  // namespace
}  // namespace server_test
