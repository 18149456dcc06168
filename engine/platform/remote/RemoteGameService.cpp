/*
 * Talks to a score server over HTTP from a thread of its own, so that asking for something does
 * not wait for the network. The public requests queue a Job under mMutex and wake Loop, which
 * works through them in order and posts the answers as closures; Pump runs these on its caller's
 * thread, and callbacks and published fields change there. The account, the outbox and the sent
 * runs belong to the service's thread and need no lock. They are kept as JSON in the options'
 * folder, when one is given, so waiting runs outlast a restart.
 */
#include "engine/platform/remote/RemoteGameService.h"

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/FolderFile.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr const char* kAccountFile = "game-server/account.json";
constexpr const char* kOutboxFile = "game-server/outbox.json";
constexpr const char* kRunsFile = "game-server/runs.json";
// Past these limits the oldest entries go first, which bounds both the memory and the files.
constexpr std::size_t kMaxWaiting = 100;
constexpr std::size_t kMaxRuns = 50;

// Picks the most telling message: the connection's error, else the "error" text of the server's
// body, else the bare status. Parsing with exceptions off yields a discarded value for bad JSON,
// which fails is_object().
std::string ErrorOf(const httplib::Result& r) {
    if (!r) return "the server cannot be reached (" + httplib::to_string(r.error()) + ")";
    const json body = json::parse(r->body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) return body["error"];
    return "the server answered " + std::to_string(r->status);
}

// No folder, no file and a damaged file all come back as nullopt, so the caller starts empty. A
// damaged file is set aside first, since the next WriteJson would write to the same name.
std::optional<json> ReadJson(const std::filesystem::path& folder, const char* name) {
    if (folder.empty()) return std::nullopt;
    std::string why;
    const auto text = FolderFile::Read(folder, name, FolderFile::kStateMaxBytes, &why);
    if (!text) {
        if (!why.empty()) Log::Warning("game server: " + why);
        return std::nullopt;
    }
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        std::string ignored;
        FolderFile::SetAside(folder, name, &ignored);
        Log::Warning(std::string("game server: ") + name + " cannot be read; it was set aside");
        return std::nullopt;
    }
    return j;
}

void WriteJson(const std::filesystem::path& folder, const char* name, const json& j) {
    if (folder.empty()) return;
    std::string why;
    if (!FolderFile::Write(folder, name, j.dump(), &why)) Log::Warning("game server: " + why);
}

}  // namespace

// Accepts a scheme, a host and an optional port. The requests add their own "/v1/..." paths, so
// even a trailing slash is refused. Brackets and colons let an IPv6 host such as [::1]:8080
// through.
bool RemoteGameService::ValidUrl(std::string_view url, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = std::string(url) + ": " + why;
        return false;
    };
    std::string_view rest;
    if (url.rfind("http://", 0) == 0)
        rest = url.substr(7);
    else if (url.rfind("https://", 0) == 0)
        rest = url.substr(8);
    else
        return fail("the game server's address starts with http:// or https://");
    if (rest.empty()) return fail("the address names no host");
    for (const char c : rest) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return fail("the address is a host and a port, nothing more");
    }
    return true;
}

RemoteGameService::RemoteGameService(Options options) : mOptions(std::move(options)) {
    // Started in the body, when all members exist, because Loop uses them at once.
    mThread = std::thread([this] { Loop(); });
}

RemoteGameService::~RemoteGameService() {
    {
        std::lock_guard lock(mMutex);
        // Set under the lock: otherwise Loop could test it, miss the wake-up and sleep on until
        // its next try.
        mStop = true;
    }
    mWake.notify_all();
    // Waits for requests in progress to finish or time out. The thread uses this object's members,
    // so it must end before they do. Mail not yet pumped is dropped.
    mThread.join();
}

// The answer arrives in a later Pump, not from inside this call.
void RemoteGameService::SignIn(OnSignIn onAnswer) {
    Job j;
    j.kind = Job::Kind::SignIn;
    j.onSignIn = std::move(onAnswer);
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(j));
    }
    mWake.notify_all();
}

void RemoteGameService::SubmitRun(long long score, std::string replay) {
    Job j;
    j.kind = Job::Kind::Submit;
    j.score = score;
    j.replay = std::move(replay);
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(j));
    }
    mWake.notify_all();
}

void RemoteGameService::RequestBoard(int limit, bool week, OnBoard onAnswer) {
    Job j;
    j.kind = Job::Kind::Board;
    // A limit of 0 becomes 1 and 500 becomes 100.
    j.count = std::clamp(limit, 1, 100);
    j.week = week;
    j.onBoard = std::move(onAnswer);
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(j));
    }
    mWake.notify_all();
}

void RemoteGameService::RequestStanding(int around, bool week, OnBoard onAnswer) {
    Job j;
    j.kind = Job::Kind::Standing;
    // Unlike a board's limit, 0 is allowed here.
    j.count = std::clamp(around, 0, 50);
    j.week = week;
    j.onBoard = std::move(onAnswer);
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(j));
    }
    mWake.notify_all();
}

void RemoteGameService::Pump() {
    std::deque<News> mail;
    {
        std::lock_guard lock(mMutex);
        // The mail is taken out under the lock and delivered without it: a callback may call
        // SignIn or another request, which locks mMutex again. Mail posted meanwhile waits for the
        // next Pump.
        mail.swap(mMail);
    }
    for (News& n : mail) n.deliver();
}

void RemoteGameService::WaitForNews(std::chrono::milliseconds max) {
    std::unique_lock lock(mMutex);
    // Returns at once when mail is already there. It delivers nothing; that is left to Pump.
    mNews.wait_for(lock, max, [&] { return !mMail.empty(); });
}

void RemoteGameService::Post(std::function<void()> deliver) {
    {
        std::lock_guard lock(mMutex);
        mMail.push_back(News{std::move(deliver)});
    }
    mNews.notify_all();
}

// ---- the service's thread ----

void RemoteGameService::Loop() {
    // An account counts only for the server it was made on. With another address mAccount stays
    // empty, the old token is not sent there, and the next registration replaces the file.
    if (const auto a = ReadJson(mOptions.folder, kAccountFile);
        a && a->is_object() && a->value("url", "") == mOptions.url)
        mAccount = Account{a->value("id", ""), a->value("token", ""), a->value("name", "")};
    if (const auto o = ReadJson(mOptions.folder, kOutboxFile); o && o->is_array())
        for (const json& w : *o)
            if (w.is_object() && w.contains("replay") && w["replay"].is_string())
                mOutbox.push_back(Waiting{w.value("score", 0LL), w["replay"].get<std::string>()});
    if (const auto r = ReadJson(mOptions.folder, kRunsFile); r && r->is_array())
        for (const json& e : *r)
            if (e.is_object())
                mSent.push_back(
                    {e.value("id", ""), e.value("score", 0LL), e.value("status", ""), e.value("reason", "")});
    // Lets the first Pump after this show the runs of earlier sessions.
    Publish();
    auto nextTry = std::chrono::steady_clock::now();
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(mMutex);
            // Wakes for a job, for the stop, or when the next try is due. The stop comes before
            // the jobs: those still queued are not done.
            mWake.wait_until(lock, nextTry, [&] { return mStop || !mJobs.empty(); });
            if (mStop) return;
            jobs.swap(mJobs);
        }
        for (Job& j : jobs) Work(j);
        // A new job also starts a round, so a run just submitted is sent without waiting for
        // nextTry.
        if (std::chrono::steady_clock::now() >= nextTry || !jobs.empty()) {
            if (mWantsSignIn) {
                // Sending comes first, so a run accepted now is asked about in the same round.
                SendWaiting();
                AskVerdicts();
            }
            // Verdicts come within seconds: asked for often while a run waits for one.
            const bool waiting =
                std::any_of(mSent.begin(), mSent.end(), [](const auto& r) { return r.status == "queued"; });
            // With retrySeconds at 30 a queued run is asked about every 2 seconds; with it at 1,
            // every second.
            nextTry = std::chrono::steady_clock::now() +
                      std::chrono::seconds(waiting ? std::min(2, mOptions.retrySeconds) : mOptions.retrySeconds);
        }
    }
}

// Makes sure mAccount is one the server accepts: a stored one is tried with a small request, and a
// new player is registered when there is none or it is refused. On failure `why` holds the reason.
bool RemoteGameService::EnsureAccount(std::string& why) {
    httplib::Client c(mOptions.url);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(15, 0);
    if (mAccount) {
        const auto r = c.Get("/v1/board/me?around=0", {{"Authorization", "Bearer " + mAccount->token}});
        if (r && r->status == 200) return true;
        // Only a 401 gives the account up. An unreachable or failing server leaves it as it is, so
        // an outage does not turn the player into a new one.
        if (!r || r->status != 401) {
            why = ErrorOf(r);
            return false;
        }
        // The board no longer knows this player (a new board): register again.
        mAccount.reset();
    }
    const auto r = c.Post("/v1/players", json{{"name", mOptions.playerName}}.dump(), "application/json");
    if (!r || r->status != 201) {
        why = ErrorOf(r);
        return false;
    }
    const json body = json::parse(r->body, nullptr, false);
    if (!body.is_object() || !body["token"].is_string() || !body["id"].is_string()) {
        why = "the server's answer cannot be read";
        return false;
    }
    mAccount = Account{body["id"], body["token"], mOptions.playerName};
    WriteJson(mOptions.folder, kAccountFile,
              json{{"url", mOptions.url}, {"id", mAccount->id}, {"name", mAccount->name}, {"token", mAccount->token}});
    return true;
}

void RemoteGameService::Work(Job& job) {
    switch (job.kind) {
        case Job::Kind::SignIn: {
            std::string why;
            const bool ok = EnsureAccount(why);
            // Set even when the sign-in failed: Loop then keeps trying, and SendWaiting can
            // register later once a run waits.
            mWantsSignIn = true;
            // Copied here because the closure runs in Pump, while mAccount belongs to this thread.
            const std::string id = ok ? mAccount->id : "";
            Post([this, ok, why, id, cb = std::move(job.onSignIn)] {
                mSignedIn = ok;
                if (ok) mPlayerId = id;
                if (cb) cb(ok, why);
            });
            return;
        }
        case Job::Kind::Submit:
            mOutbox.push_back(Waiting{job.score, std::move(job.replay)});
            // Tested after the push, so the 101st run pushes out the first and the newest is kept.
            if (mOutbox.size() > kMaxWaiting) {
                Log::Warning("game server: too many runs wait to be sent; the oldest is dropped");
                mOutbox.erase(mOutbox.begin());
            }
            // Written before any attempt to send, so the run is on disk if the program ends first.
            SaveOutbox();
            Publish();
            return;
        case Job::Kind::Board:
        case Job::Kind::Standing: {
            Board b;
            httplib::Client c(mOptions.url);
            c.set_connection_timeout(5, 0);
            c.set_read_timeout(15, 0);
            const std::string period = job.week ? "week" : "all";
            // A standing needs the player's token. It does not register anyone by itself; it
            // answers with an error.
            if (job.kind == Job::Kind::Standing && !mAccount) {
                b.error = "not signed in";
                Post([b = std::move(b), cb = std::move(job.onBoard)] {
                    if (cb) cb(b);
                });
                return;
            }
            httplib::Result r =
                job.kind == Job::Kind::Board
                    ? c.Get(("/v1/board?limit=" + std::to_string(job.count) + "&period=" + period).c_str())
                    : c.Get(("/v1/board/me?around=" + std::to_string(job.count) + "&period=" + period).c_str(),
                            {{"Authorization", "Bearer " + mAccount->token}});
            // Any answer but a 200 leaves a null body, which takes the error branch below.
            const json body = r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
            if (body.is_object() && body.contains("entries") && body["entries"].is_array()) {
                b.ok = true;
                for (const json& e : body["entries"])
                    b.entries.push_back(
                        {e.value("rank", 0LL), e.value("name", ""), e.value("score", 0LL), e.value("player", "")});
                // Rank and score are optional; without them the Board keeps its initial values.
                if (body.contains("rank") && body["rank"].is_number_integer()) b.rank = body["rank"].get<long long>();
                if (body.contains("score") && body["score"].is_number_integer())
                    b.score = body["score"].get<long long>();
            } else {
                b.error = ErrorOf(r);
            }
            Post([b = std::move(b), cb = std::move(job.onBoard)] {
                if (cb) cb(b);
            });
            return;
        }
    }
}

// Sends the outbox oldest first and moves each run that gets a final answer to mSent. The first
// run that has to wait ends the round, so the order is kept.
void RemoteGameService::SendWaiting() {
    if (mOutbox.empty()) return;
    std::string why;
    if (!mAccount) {
        if (!EnsureAccount(why)) return;
        // A sign-in that failed earlier has now succeeded.
        Post([this, id = mAccount->id] {
            mSignedIn = true;
            mPlayerId = id;
        });
    }
    httplib::Client c(mOptions.url);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(30, 0);
    bool changed = false;
    while (!mOutbox.empty()) {
        // A reference into mOutbox: the erase at the end of the loop ends its use, so the score is
        // copied to mSent before that.
        const Waiting& w = mOutbox.front();
        const auto r = c.Post("/v1/runs", {{"Authorization", "Bearer " + mAccount->token}},
                              json{{"score", w.score}, {"replay", w.replay}}.dump(), "application/json");
        // Not reached, busy, or limited: it waits for the next try.
        if (!r || r->status == 429 || r->status >= 500 || r->status == 401) break;
        const json body = json::parse(r->body, nullptr, false);
        if ((r->status == 202 || r->status == 200) && body.is_object() && body["id"].is_string()) {
            // An answer without a status counts as "queued", so AskVerdicts follows it up.
            mSent.push_back({body["id"], w.score, body.value("status", "queued"), ""});
        } else {
            // The server will never take this one (not a replay, another player's run): the
            // player is told why.
            mSent.push_back({"", w.score, "refused", ErrorOf(r)});
        }
        mOutbox.erase(mOutbox.begin());
        changed = true;
    }
    if (!changed) return;
    // Keeps the newest 50: of 53 runs the first 3 go.
    if (mSent.size() > kMaxRuns) mSent.erase(mSent.begin(), mSent.end() - static_cast<long>(kMaxRuns));
    SaveOutbox();
    SaveRuns();
    Publish();
}

// Asks after each run still "queued" and takes over the server's status and reason. Files and view
// are renewed only when a status changed.
void RemoteGameService::AskVerdicts() {
    if (!mAccount) return;
    httplib::Client c(mOptions.url);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(15, 0);
    bool changed = false;
    for (auto& run : mSent) {
        if (run.status != "queued" || run.id.empty()) continue;
        const auto r = c.Get(("/v1/runs/" + run.id).c_str(), {{"Authorization", "Bearer " + mAccount->token}});
        if (!r) return;
        const json body = r->status == 200 ? json::parse(r->body, nullptr, false) : json();
        // An answer that cannot be used leaves the run queued, to be asked about again next round.
        if (!body.is_object()) continue;
        const std::string status = body.value("status", "queued");
        if (status != run.status) {
            run.status = status;
            run.reason = body.value("reason", "");
            changed = true;
        }
    }
    if (!changed) return;
    SaveRuns();
    Publish();
}

void RemoteGameService::SaveOutbox() {
    // Starts as an array so that an empty outbox is written as [] rather than null; Loop accepts
    // only an array.
    json o = json::array();
    for (const Waiting& w : mOutbox) o.push_back({{"score", w.score}, {"replay", w.replay}});
    WriteJson(mOptions.folder, kOutboxFile, o);
}

void RemoteGameService::SaveRuns() {
    json r = json::array();
    for (const auto& run : mSent)
        r.push_back({{"id", run.id}, {"score", run.score}, {"status", run.status}, {"reason", run.reason}});
    WriteJson(mOptions.folder, kRunsFile, r);
}

// Builds the list to show: sent runs first, then those of the outbox as "sending", a status that
// is not saved. The closure carries a copy, so mRuns changes only in Pump and its readers there
// need no lock.
void RemoteGameService::Publish() {
    std::vector<RemoteGameService::Run> view = mSent;
    for (const Waiting& w : mOutbox) view.push_back({"", w.score, "sending", ""});
    Post([this, view = std::move(view)] { mRuns = view; });
}

}  // namespace engine
