// The queue through stops, kills and failing games: no accepted run lost, none counted twice.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "server/tests/ServerFixture.h"

namespace server_test {
namespace {

class RestartTest : public ServerTest {};

// Waits (through the run's own long poll) until the server reports `runId` being verified.
bool WaitVerifying(Api& api, const Player& p, const std::string& runId) {
    for (int i = 0; i < 300; ++i) {
        const auto r = api.Get("/v1/runs/" + runId + "?wait=1", p.token);
        if (!r || r->status != 200) return false;
        const json body = json::parse(r->body);
        if (body["verifying"] == true) return true;
        if (body["status"] != "queued") return false;
    }
    return false;
}

TEST_P(RestartTest, AKilledServerLosesNoRunAndCountsNoneTwice) {
    // The first server's games hang, so that runs are in hand when it is killed.
    auto first = StartServer({}, FAKE_GAME_EXE);
    ASSERT_TRUE(first);
    Api api(*first);
    const int seeds[] = {3, 4, 5, 6, 7, 9};
    std::vector<Player> players = {api.Register("P0"), api.Register("P1"), api.Register("P2")};
    struct Sent {
        Player player;
        std::string id;
        std::int64_t score;
    };
    std::vector<Sent> sent;
    for (std::size_t i = 0; i < std::size(seeds); ++i) {
        const Recorded& run = BotRun(seeds[i]);
        // The first two hang under the first server and take both of its workers.
        const std::string replay = i < 2 ? WithComment(run.replay, "fake: stall") : run.replay;
        const Player& p = players[i % players.size()];
        const auto [status, body] = api.Submit(p, run.score, replay);
        ASSERT_EQ(status, 202) << body.dump();
        sent.push_back({p, body["id"], run.score});
    }
    ASSERT_TRUE(WaitVerifying(api, sent[0].player, sent[0].id));
    ASSERT_TRUE(WaitVerifying(api, sent[1].player, sent[1].id));
    const json before = api.Stats();
    EXPECT_EQ(before["queue"]["verifying"], 2) << before.dump();
    EXPECT_EQ(before["queue"]["waiting"], 4) << before.dump();
    first->Kill();

    // The second server plays for real: the runs in hand go back to the queue and every run is
    // verified once.
    auto second = StartServer();
    ASSERT_TRUE(second);
    Api api2(*second);
    std::map<std::string, std::int64_t> best;
    for (const Sent& s : sent) {
        const json v = api2.Verdict(s.player, s.id);
        EXPECT_EQ(v["status"], "accepted") << v.dump();
        EXPECT_EQ(v["score"], s.score);
        best[s.player.id] = std::max(best[s.player.id], s.score);
    }
    EXPECT_NE(second->Log().find("2 run(s) left in verification go back to the queue"), std::string::npos)
        << second->Log();
    // Sent again after the restart, each is the run already counted.
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const auto [status, body] = api2.Submit(sent[i].player, sent[i].score, BotRun(seeds[i]).replay);
        EXPECT_EQ(status, 200) << body.dump();
        EXPECT_EQ(body["id"], sent[i].id);
    }
    const json stats = api2.Stats();
    EXPECT_EQ(stats["queue"]["accepted"], static_cast<int>(sent.size()));
    EXPECT_EQ(stats["queue"]["waiting"], 0);
    EXPECT_EQ(stats["queue"]["verifying"], 0);
    for (const char* period : {"", "?period=week"}) {
        const json board = api2.Board(period);
        ASSERT_EQ(board["entries"].size(), players.size()) << board.dump();
        for (const json& e : board["entries"]) EXPECT_EQ(e["score"], best[e["player"]]) << e.dump();
        // The rank counts agree with the entries: ranks come from the per-score counts.
        for (std::size_t i = 0; i < board["entries"].size(); ++i) {
            std::int64_t higher = 0;
            for (const json& o : board["entries"]) higher += o["score"] > board["entries"][i]["score"] ? 1 : 0;
            EXPECT_EQ(board["entries"][i]["rank"], higher + 1);
        }
    }
}

TEST_P(RestartTest, AStopFinishesOrRequeuesTheRunsInHand) {
    auto first = StartServer({"--stop-grace", "0"}, FAKE_GAME_EXE);
    ASSERT_TRUE(first);
    Api api(*first);
    const Player p = api.Register("Patient");
    const Recorded& run = BotRun(3);
    const auto [status, body] = api.Submit(p, run.score, WithComment(run.replay, "fake: stall"));
    ASSERT_EQ(status, 202);
    ASSERT_TRUE(WaitVerifying(api, p, body["id"]));
    EXPECT_EQ(first->Terminate(), 0) << first->Log();
    EXPECT_NE(first->Log().find("go back to the queue"), std::string::npos) << first->Log();

    auto second = StartServer();
    ASSERT_TRUE(second);
    Api api2(*second);
    const json v = api2.Verdict(p, body["id"]);
    EXPECT_EQ(v["status"], "accepted") << v.dump();
    // The stop was the server's doing: no attempt was counted against the run.
    EXPECT_EQ(api2.Stats()["queue"]["retried"], 0);
}

TEST_P(RestartTest, AKilledGameIsTriedAgainThenGivenUp) {
    TempDir markers;
    auto server = StartServer({}, FAKE_GAME_EXE);
    ASSERT_TRUE(server);
    Api api(*server);
    const Player p = api.Register("Unlucky");
    const Recorded& once = BotRun(4);
    const auto [s1, b1] =
        api.Submit(p, once.score, WithComment(once.replay, "fake: kill-once " + markers.path() + "/m"));
    ASSERT_EQ(s1, 202);
    const json v1 = api.Verdict(p, b1["id"]);
    EXPECT_EQ(v1["status"], "accepted") << v1.dump();

    const Recorded& always = BotRun(5);
    const auto [s2, b2] = api.Submit(p, always.score, WithComment(always.replay, "fake: kill-always"));
    ASSERT_EQ(s2, 202);
    const json v2 = api.Verdict(p, b2["id"]);
    EXPECT_EQ(v2["status"], "refused") << v2.dump();
    EXPECT_NE(v2["reason"].get<std::string>().find("could not be verified (3 tries"), std::string::npos) << v2.dump();
    // One retry for the first, two for the second (its third try was the last).
    EXPECT_EQ(api.Stats()["queue"]["retried"], 3);
}

INSTANTIATE_TEST_SUITE_P(Db, RestartTest, ::testing::Values("sqlite", "postgres"), DbName);

}  // namespace
}  // namespace server_test
