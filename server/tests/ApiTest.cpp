// The HTTP interface: registration, tokens, bodies, parameters, rate limits, health.

#include <string>
#include <vector>

#include "server/tests/ServerFixture.h"

namespace server_test {
namespace {

// Adds nothing to ServerTest; it gives these tests a suite name of their own, which the
// instantiation at the end runs once per database kind. Each run starts on a new database made by
// the fixture's SetUp.
class ApiTest : public ServerTest {};

// The cases hold raw bodies rather than json values, so that invalid UTF-8 and a cut-off object
// can be sent as well. An accepted name must come back unchanged with a token that opens
// /v1/board/me; a refusal must still be a JSON object with a text error.
TEST_P(ApiTest, RegistrationChecksTheNameAndGivesAWorkingToken) {
    auto server = StartServer();
    ASSERT_TRUE(server);
    Api api(*server);
    struct Case {
        std::string body;
        int status;
    };
    // The limit is 24 characters: 24 x's pass and 25 are refused. The name of one three-byte
    // character and 23 a's passes too, so a server that counted bytes would fail that row.
    const std::vector<Case> cases = {
        {json{{"name", "Ann"}}.dump(), 201},
        {json{{"name", std::string(24, 'x')}}.dump(), 201},
        {json{{"name", "\xC3\x9Cml\xC3\xA4ut \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\xA6"}}.dump(),
         201},                                                                // Ümläut 日本 🐦
        {json{{"name", "\xE6\x97\xA5" + std::string(23, 'a')}}.dump(), 201},  // 24 characters, 26 bytes
        {json{{"name", ""}}.dump(), 400},
        {json{{"name", std::string(25, 'x')}}.dump(), 400},
        {json{{"name", "tab\there"}}.dump(), 400},
        {json{{"name", "del\x7F"}}.dump(), 400},
        {json{{"name", "c1\xC2\x85"}}.dump(), 400},  // U+0085, a C1 control
        {"{\"name\": \"\xFF\xFE\"}", 400},           // not UTF-8
        {"{\"name\": \"\xC0\xAF\"}", 400},           // an overlong '/'
        {json{{"name", 7}}.dump(), 400},
        {json{{"nom", "Ann"}}.dump(), 400},
        {"[\"Ann\"]", 400},
        {"{\"name\": \"Ann\"", 400},
        {"", 400},
    };
    for (const Case& c : cases) {
        const auto r = api.Post("/v1/players", c.body);
        ASSERT_TRUE(r) << c.body;
        EXPECT_EQ(r->status, c.status) << c.body << " -> " << r->body;
        // With exceptions turned off, a body that is not JSON parses to a discarded value. The
        // is_object() check then fails the test and prints the body, where a throw would hide it.
        const json body = json::parse(r->body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << r->body;
        if (c.status == 201) {
            EXPECT_EQ(body["name"], json::parse(c.body)["name"]);
            const std::string token = body["token"];
            const auto me = api.Get("/v1/board/me", token);
            ASSERT_TRUE(me);
            EXPECT_EQ(me->status, 200) << me->body;
            EXPECT_EQ(json::parse(me->body)["name"], body["name"]);
        } else {
            EXPECT_TRUE(body["error"].is_string()) << r->body;
        }
    }
    // Tokens differ, and the server's log (complete once it has stopped) holds none of them.
    const Player a = api.Register("A"), b = api.Register("B");
    EXPECT_NE(a.token, b.token);
    // 24 characters before the dot, the dot itself and 64 after it make 89.
    EXPECT_EQ(a.token.size(), 24u + 1 + 64);
    ASSERT_TRUE(api.Get("/v1/board/me", a.token));
    EXPECT_EQ(server->Terminate(), 0);
    const std::string log = server->Log();
    EXPECT_NE(log.find("POST /v1/players 201"), std::string::npos) << log;
    // Only the part after the dot is searched for, so a log line that mentions the part before it
    // does not fail the test.
    EXPECT_EQ(log.find(a.token.substr(a.token.find('.') + 1)), std::string::npos) << log;
}

TEST_P(ApiTest, BadTokensAreRefusedWithoutSayingWhy) {
    auto server = StartServer();
    ASSERT_TRUE(server);
    Api api(*server);
    const Player ann = api.Register("Ann"), bob = api.Register("Bob");
    std::string wrongSecret = ann.token;
    // '0' becomes '1' and anything else becomes '0', so the character is sure to change. The
    // length and the dot stay as they were, which leaves the altered secret as the only reason to
    // refuse the token.
    wrongSecret.back() = wrongSecret.back() == '0' ? '1' : '0';
    std::string unknownId = ann.token;
    // The same swap in the part before the dot, with the secret after it left whole.
    unknownId[0] = unknownId[0] == '0' ? '1' : '0';
    // The empty key stands for a request with no Authorization header. The other rows try another
    // scheme, a missing token, one cut to 30 of its 89 characters, one with a character too many,
    // and an id without its secret.
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"", ""},
        {"Authorization", "Basic YW5uOnB3"},
        {"Authorization", "Bearer"},
        {"Authorization", "Bearer nonsense"},
        {"Authorization", "Bearer " + ann.token.substr(0, 30)},
        {"Authorization", "Bearer " + wrongSecret},
        {"Authorization", "Bearer " + unknownId},
        {"Authorization", "Bearer " + ann.token + "0"},
        {"Authorization", "Bearer " + ann.id},
    };
    // The body is well formed and holds a real replay, so a 401 can only come from the header.
    const std::string submission = json{{"score", 1}, {"replay", BotRun(3).replay}}.dump();
    for (const auto& [key, value] : headers) {
        httplib::Headers h;
        if (!key.empty()) h.emplace(key, value);
        for (const bool post : {true, false}) {
            const auto r = post ? api.client().Post("/v1/runs", h, submission, "application/json")
                                : api.client().Get("/v1/board/me", h);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, 401) << value;
            EXPECT_EQ(r->get_header_value("WWW-Authenticate"), "Bearer");
            EXPECT_TRUE(json::parse(r->body)["error"].is_string());
        }
    }
    EXPECT_TRUE(api.Board()["entries"].empty()) << "nothing was queued";
    // A run is seen only by its player.
    const auto [status, run] = api.Submit(ann, BotRun(3).score, BotRun(3).replay);
    ASSERT_EQ(status, 202) << run.dump();
    // Bob's token is valid, yet he gets the same 404 as for an id that names no run, so the status
    // does not tell him that Ann's run exists.
    const auto other = api.Get("/v1/runs/" + run["id"].get<std::string>(), bob.token);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    const auto bogus = api.Get("/v1/runs/not-an-id", ann.token);
    ASSERT_TRUE(bogus);
    EXPECT_EQ(bogus->status, 404);
}

// Each row is one request that must be refused with its own status and a JSON error; `what` names
// the row in a failure message.
TEST_P(ApiTest, OversizedMalformedAndMisdirectedRequestsGetAJsonError) {
    // The cap is set low so that a small body can pass it: 20001 a's are one byte too many. The
    // recorded run has to stay under it, or the rows that expect 400 would no longer test what
    // they name.
    auto server = StartServer({"--max-replay-bytes", "20000"});
    ASSERT_TRUE(server);
    Api api(*server);
    const Player p = api.Register("Ann");
    const Recorded& run = BotRun(3);
    struct Case {
        const char* what;
        std::string method, path, body, type;
        // Whether the row sends Ann's token. Rows with false must get their status without one.
        bool auth;
        int status;
    };
    // The same text "score=1" gives 400 when declared as JSON and 415 when declared as a form. 1LL
    // << 40 is 1099511627776, more than 32 bits hold, and the LL keeps the shift itself from
    // overflowing an int. The zero byte is added as std::string(1, '\0') because appending the
    // literal "\0" would add nothing.
    const std::vector<Case> cases = {
        {"replay past the cap", "POST", "/v1/runs", json{{"score", 1}, {"replay", std::string(20001, 'a')}}.dump(),
         "application/json", true, 413},
        {"not JSON", "POST", "/v1/runs", "score=1", "application/json", true, 400},
        {"form body", "POST", "/v1/runs", "score=1", "application/x-www-form-urlencoded", true, 415},
        {"no score", "POST", "/v1/runs", json{{"replay", run.replay}}.dump(), "application/json", true, 400},
        {"score as text", "POST", "/v1/runs", json{{"score", "12"}, {"replay", run.replay}}.dump(), "application/json",
         true, 400},
        {"fractional score", "POST", "/v1/runs", json{{"score", 1.5}, {"replay", run.replay}}.dump(),
         "application/json", true, 400},
        {"negative score", "POST", "/v1/runs", json{{"score", -1}, {"replay", run.replay}}.dump(), "application/json",
         true, 400},
        {"huge score", "POST", "/v1/runs", json{{"score", 1LL << 40}, {"replay", run.replay}}.dump(),
         "application/json", true, 400},
        {"replay not text", "POST", "/v1/runs", json{{"score", 1}, {"replay", 5}}.dump(), "application/json", true,
         400},
        {"not a replay", "POST", "/v1/runs", json{{"score", 1}, {"replay", "hello\n"}}.dump(), "application/json", true,
         400},
        {"control bytes", "POST", "/v1/runs", json{{"score", 1}, {"replay", run.replay + std::string(1, '\0')}}.dump(),
         "application/json", true, 400},
        {"limit 0", "GET", "/v1/board?limit=0", "", "", false, 400},
        {"limit 101", "GET", "/v1/board?limit=101", "", "", false, 400},
        {"limit text", "GET", "/v1/board?limit=ten", "", "", false, 400},
        {"period", "GET", "/v1/board?period=month", "", "", false, 400},
        {"around", "GET", "/v1/board/me?around=-1", "", "", true, 400},
        {"unknown path", "GET", "/v1/nothing", "", "", false, 404},
        {"root", "GET", "/", "", "", false, 404},
        {"wrong method", "DELETE", "/v1/board", "", "", false, 405},
        {"GET on a POST", "GET", "/v1/players", "", "", false, 405},
    };
    for (const Case& c : cases) {
        httplib::Headers h;
        if (c.auth) h.emplace("Authorization", "Bearer " + p.token);
        // Whatever is neither POST nor GET goes out as DELETE, so a row with another method needs
        // a branch of its own here.
        httplib::Result r = c.method == "POST"  ? api.client().Post(c.path.c_str(), h, c.body, c.type.c_str())
                            : c.method == "GET" ? api.client().Get(c.path.c_str(), h)
                                                : api.client().Delete(c.path.c_str(), h);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what << ": " << r->body;
        const json body = json::parse(r->body, nullptr, false);
        // is_object() has to come first: looking up a key in a JSON value that is not an object
        // throws.
        EXPECT_TRUE(body.is_object() && body["error"].is_string()) << c.what << ": " << r->body;
    }
    // A body past its cap is refused from the headers: the answer comes though the body is
    // never sent.
    for (const char* path : {"/v1/runs", "/v1/players"}) {
        // Written by hand because the request must declare 100000000 bytes and send none. A server
        // that waited for them would leave RawRequest reading until its 60-second timeout and
        // return status 0. "Connection: close" has the server end the connection, which is how
        // RawRequest knows that the answer is complete.
        const auto [status, body] =
            RawRequest(server->port(), std::string("POST ") + path +
                                           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                                           "Connection: close\r\nAuthorization: Bearer " +
                                           p.token + "\r\nContent-Length: 100000000\r\n\r\n");
        EXPECT_EQ(status, 413) << path << ": " << body;
        EXPECT_TRUE(json::parse(body, nullptr, false)["error"].is_string()) << body;
    }
    // None of them reached the queue, and the server still answers.
    EXPECT_EQ(api.Stats()["queue"]["waiting"], 0);
    EXPECT_EQ(api.Stats()["queue"]["verifying"], 0);
    const auto health = api.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
}

TEST_P(ApiTest, RateLimitsStopFloodsPerPlayerAndPerAddress) {
    // The limits are per hour, so hardly any allowance comes back while the test runs. The address
    // may send more than one player may, which lets the two submission limits be reached one after
    // the other.
    auto server =
        StartServer({"--rate-register", "3/h", "--rate-submit-player", "2/h", "--rate-submit-address", "4/h"});
    ASSERT_TRUE(server);
    Api api(*server);
    const Player a = api.Register("A"), b = api.Register("B");
    // Uses up the third registration; Register itself reports a failure if the answer is not 201.
    api.Register("C");
    // Post instead of Register, which would count the expected 429 as a failure.
    const auto fourth = api.Post("/v1/players", json{{"name", "D"}}.dump());
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->status, 429);
    EXPECT_FALSE(fourth->get_header_value("Retry-After").empty());
    EXPECT_TRUE(json::parse(fourth->body)["error"].is_string());

    // A: two submissions, then its own limit (the refused one still counts for the address);
    // B: one more, then the address's limit.
    EXPECT_EQ(api.Submit(a, 1, BotRun(3).replay).first, 202);
    EXPECT_EQ(api.Submit(a, 1, BotRun(4).replay).first, 202);
    const auto [third, why] = api.Submit(a, 1, BotRun(5).replay);
    EXPECT_EQ(third, 429);
    // Both limits answer 429, so only the text tells which one was reached.
    EXPECT_NE(why["error"].get<std::string>().find("player"), std::string::npos) << why.dump();
    EXPECT_EQ(api.Submit(b, 1, BotRun(5).replay).first, 202);
    // All requests come from 127.0.0.1. A's three attempts and B's first make four for the
    // address, so this fifth one is refused although it is only B's second.
    const auto [fourthRun, why2] = api.Submit(b, 1, BotRun(6).replay);
    EXPECT_EQ(fourthRun, 429);
    EXPECT_NE(why2["error"].get<std::string>().find("address"), std::string::npos) << why2.dump();
}

TEST_P(ApiTest, HealthAndStatsTellTheGameAndTheQueue) {
    auto server = StartServer();
    ASSERT_TRUE(server);
    Api api(*server);
    const auto r = api.Get("/v1/health");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    const json health = json::parse(r->body);
    const std::string replay = BotRun(3).replay;
    // The game that the server reports must be the one that recorded the replay. The newline
    // closes the match, so a reported 1.2 would not be found in a line that says 1.20.
    EXPECT_NE(replay.find("version " + health["game"]["version"].get<std::string>() + "\n"), std::string::npos);
    EXPECT_NE(replay.find("data " + health["game"]["data"].get<std::string>() + "\n"), std::string::npos);
    const json stats = api.Stats();
    // The fixture calls the kind "postgres" while the server reports "postgresql", hence the
    // mapping.
    EXPECT_EQ(stats["database"], GetParam() == "sqlite" ? "sqlite" : "postgresql");
    // The database is new and nothing was submitted, so every count starts at zero.
    for (const char* k : {"waiting", "verifying", "accepted", "refused"}) EXPECT_EQ(stats["queue"][k], 0) << k;
    // Each request has its line: method, path, status and time (written once the answer is
    // out, so read once the server has stopped).
    EXPECT_EQ(server->Terminate(), 0);
    const std::string log = server->Log();
    EXPECT_NE(log.find("GET /v1/health 200 "), std::string::npos) << log;
}

// DbName puts the kind at the end of each test's name, as in
// Db/ApiTest.HealthAndStatsTellTheGameAndTheQueue/sqlite. Where PostgreSQL is not available, SetUp
// skips the postgres half.
INSTANTIATE_TEST_SUITE_P(Db, ApiTest, ::testing::Values("sqlite", "postgres"), DbName);

}  // namespace
}  // namespace server_test
