/*
 * Runs a small game service on its own thread and hands its answers to the main thread on planned
 * frames. Each request becomes a numbered Job in Post, which fixes its due frame and queues it;
 * Run takes the jobs in that order, Work applies them to the store, and the Reply is filed under
 * the same number. Pump collects the replies of due requests, and Apply swaps in the new view that
 * the getters read. mMutex guards the job queue, the replies and the stop flag; mOutstanding and
 * mView belong to the main thread, mSignedIn and the work on mStore to the other.
 */
#include "engine/platform/LocalGameService.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/TextFields.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

struct Settings {
    std::filesystem::path folder;
    std::optional<LocalGameService::SignInMode> override;
};

Settings& Config() {
    static Settings s;
    return s;
}

// How long Pump waits for work that is due; the work is a few small files.
constexpr std::chrono::seconds kDueWait{2};

// Sixteen digits with leading zeros, so 1 becomes "0000000000000001"; the buffer's 17th byte is
// for the terminator.
std::string Hex(std::uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

}  // namespace

// ---- configuration ----

void LocalGameService::SetDataFolder(std::filesystem::path folder) { Config().folder = std::move(folder); }

// nullopt hands the choice back to the settings file. A running service keeps the options it was
// built with; the change counts from the next FromSettings.
void LocalGameService::SetSignInOverride(std::optional<SignInMode> mode) { Config().override = mode; }

void LocalGameService::ResetSettings() { Config() = Settings{}; }

std::optional<LocalGameService::SignInMode> LocalGameService::ParseSignInMode(std::string_view text) {
    std::string t(text);
    // The cast to unsigned char is needed because tolower is undefined for a negative char, which
    // a byte outside ASCII may be.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "ok") return SignInMode::Ok;
    if (t == "fail") return SignInMode::Fail;
    if (t == "hang") return SignInMode::Hang;
    return std::nullopt;
}

const char* LocalGameService::Name(SignInMode mode) {
    switch (mode) {
        case SignInMode::Ok: return "ok";
        case SignInMode::Fail: return "fail";
        case SignInMode::Hang: return "hang";
    }
    return "?";
}

// Starts from the defaults and lets the settings file change them. Problems are collected as
// warnings, not logged here; the constructor logs them. Without a folder o.folder stays empty,
// which selects the in-memory service.
LocalGameService::Options LocalGameService::FromSettings(std::uint64_t seed) {
    Options o;
    o.seed = seed;
    const Settings& config = Config();
    if (!config.folder.empty()) {
        o.folder = config.folder / kDataFolder;
        const SettingsFile file = SettingsFile::Load(config.folder / kSettingsFile);
        o.warnings = file.warnings();
        if (const auto v = file.Get("signin")) {
            if (const auto mode = ParseSignInMode(*v))
                o.signIn = *mode;
            else
                o.warnings.push_back(file.name() + ":" + std::to_string(file.LineOf("signin")) +
                                     ": signin is ok, fail or hang, not " + textfields::Quote(*v) + "; sign-in is ok");
        }
        if (const auto v = file.Get("player")) o.playerName = GameServiceStore::CleanName(*v);
        for (const auto& e : file.entries())
            if (e.key != "signin" && e.key != "player")
                o.warnings.push_back(file.name() + ":" + std::to_string(e.line) + ": unknown setting " +
                                     textfields::Quote(e.key) + " ignored");
    }
    // Applied last, so the override wins over the file and also works without a data folder.
    if (config.override) o.signIn = *config.override;
    return o;
}

// ---- the service ----

LocalGameService::LocalGameService(Options options)
    : mOptions(std::move(options)), mRandom(mOptions.seed ^ 0x47616d6553727663ULL), mStore(mOptions.folder) {
    for (const std::string& w : mOptions.warnings) Log::Warning(w);
    Log::Info(std::string("game service: sign-in answers \"") + Name(mOptions.signIn) + "\", data " +
              (mOptions.folder.empty() ? std::string("in memory") : mOptions.folder.string()));
    // Started in the body, when the members Run uses have been built.
    mThread = std::thread([this] { Run(); });
}

LocalGameService::~LocalGameService() {
    {
        // The flag is set under the lock so that the thread cannot miss the wake-up between
        // testing its condition and going to sleep.
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
    // What the last work had to say still reaches the log; the answers go nowhere.
    for (const auto& [seq, reply] : mReplies) WriteNotes(reply.notes);
}

// Stamps the job and plans its answer. The time is taken here, at the request, so a slow disk does
// not shift it. Due frames never go backwards: a sign-in asked on frame 100 with a delay of 60 is
// due on 160, and a score asked on 101 with a delay of 5 is moved from 106 to 160.
std::uint64_t LocalGameService::Post(Job job, int minFrames, int maxFrames, OnSignIn onSignIn) {
    job.seq = mNextSeq++;
    job.time = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
    const int delay = std::max(1, mRandom.Range(minFrames, maxFrames + 1));
    // In the order asked, and never on the frame of the asking.
    const std::int64_t due = std::max(Time::frameCount() + delay, mLastDue);
    mLastDue = due;
    mOutstanding.push_back({job.seq, due, job.kind, std::move(onSignIn)});
    {
        std::lock_guard lock(mMutex);
        mJobs.push_back(std::move(job));
    }
    mWake.notify_one();
    // Read from mOutstanding because job has been moved away.
    return mOutstanding.back().seq;
}

void LocalGameService::SignIn(OnSignIn onAnswer) {
    Job job;
    job.kind = Kind::SignIn;
    // Used only by a service that has no player yet. On disk it must differ from every other
    // installation's; in memory, the seed decides it.
    // The high half is drawn first, in a statement of its own: the operands of | may be
    // evaluated in either order.
    std::uint64_t id = 0;
    // These draws come from the same stream as the delays in Post, so adding, dropping or
    // reordering one moves the frames of later answers in a seeded run.
    if (mOptions.folder.empty()) {
        id = std::uint64_t{mRandom.NextUInt()} << 32;
        id |= mRandom.NextUInt();
    } else {
        std::random_device device;
        id = std::uint64_t{device()} << 32;
        id |= device();
    }
    job.newPlayerId = "p" + Hex(id);
    Post(std::move(job), mOptions.signInFramesMin, mOptions.signInFramesMax, std::move(onAnswer));
}

void LocalGameService::SignOut() {
    // Takes effect for IsSignedIn at once; Apply keeps it so while older answers are still coming
    // in.
    mView.signedIn = false;
    Job job;
    job.kind = Kind::SignOut;
    Post(std::move(job), mOptions.reportFramesMin, mOptions.reportFramesMax);
}

void LocalGameService::SubmitScore(const std::string& board, long long score) {
    Job job;
    job.kind = Kind::Score;
    job.id = board;
    job.value = score;
    Post(std::move(job), mOptions.reportFramesMin, mOptions.reportFramesMax);
}

void LocalGameService::UnlockAchievement(const std::string& id) {
    Job job;
    job.kind = Kind::Achievement;
    job.id = id;
    Post(std::move(job), mOptions.reportFramesMin, mOptions.reportFramesMax);
}

// A copy from the last applied view: a score just submitted is missing until Pump has delivered
// its answer, and an unknown board gives an empty list.
std::vector<LocalGameService::Score> LocalGameService::Leaderboard(const std::string& board) const {
    const auto it = mView.boards.find(board);
    return it == mView.boards.end() ? std::vector<Score>() : it->second;
}

void LocalGameService::Pump() {
    const std::int64_t frame = Time::frameCount();
    while (!mOutstanding.empty() && mOutstanding.front().due <= frame) {
        const std::uint64_t seq = mOutstanding.front().seq;
        Reply reply;
        {
            std::unique_lock lock(mMutex);
            // The wait releases the lock, so the thread can file its reply meanwhile. On a timeout
            // the request stays at the front and the next Pump tries again, which keeps the order.
            if (!mAnswered.wait_for(lock, kDueWait, [&] { return mReplies.count(seq) > 0; })) {
                lock.unlock();
                if (!mStallWarned) Log::Warning("game service: its thread is behind (a slow disk?); answers come late");
                mStallWarned = true;
                return;
            }
            auto node = mReplies.extract(seq);
            reply = std::move(node.mapped());
        }
        // Taken off the queue before Apply, which searches the queue for sign-outs asked later and
        // must not find this one.
        Outstanding done = std::move(mOutstanding.front());
        mOutstanding.pop_front();
        SignInAnswer answer;
        answer.signedIn = reply.signedIn;
        answer.message = reply.message;
        // Copied before Apply, which moves the view out of the reply.
        answer.player = reply.view.player;
        Apply(reply);
        // Last: the callback may ask the service for more.
        if (done.kind == Kind::SignIn && reply.answered && done.onSignIn) done.onSignIn(answer);
    }
}

void LocalGameService::Apply(Reply& reply) {
    WriteNotes(reply.notes);
    // A sign-out asked since this work was done stands until a newer answer says otherwise.
    const bool signedOutSince =
        !mView.signedIn && std::any_of(mOutstanding.begin(), mOutstanding.end(),
                                       [](const Outstanding& o) { return o.kind == Kind::SignOut; });
    // Each reply carries a whole view, so it replaces the old one. Example: sign-in, then sign-out
    // before the first answer; that answer's view says signed in, but the waiting sign-out keeps
    // the flag false.
    mView = std::move(reply.view);
    if (signedOutSince) mView.signedIn = false;
}

void LocalGameService::WriteNotes(const GameServiceStore::Notes& notes) {
    for (const auto& [level, text] : notes) Log::Write(level, "game service: " + text);
}

// ---- the service's thread ----

void LocalGameService::Run() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [&] { return mStop || !mJobs.empty(); });
            // At the end the work already asked for is still done: a report is not lost to a quit.
            if (mJobs.empty()) return;
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        // Done without the lock, so the main thread can post or collect while the disk is busy.
        Reply reply = Work(job);
        {
            std::lock_guard lock(mMutex);
            mReplies.emplace(job.seq, std::move(reply));
        }
        mAnswered.notify_all();
    }
}

// Does one job on the service's thread. Whatever the kind, the store is loaded before and saved
// after, and the reply gets a full view, even for a sign-in that is never answered.
LocalGameService::Reply LocalGameService::Work(const Job& job) {
    Reply r;
    mStore.Load(r.notes);
    switch (job.kind) {
        case Kind::SignIn:
            if (mOptions.signIn == SignInMode::Hang) {
                // Pump still applies this reply and drops the request, but skips the callback.
                // mSignedIn keeps its value.
                r.answered = false;
                r.notes.emplace_back(LogLevel::Info, "sign-in taken; this service does not answer it (signin = hang)");
            } else if (mOptions.signIn == SignInMode::Fail) {
                mSignedIn = false;
                r.message = "The game service refused the sign-in.";
                r.notes.emplace_back(LogLevel::Info, "sign-in refused (signin = fail)");
            } else {
                const Player& p = mStore.SignInPlayer(job.newPlayerId, mOptions.playerName);
                mSignedIn = true;
                // The kept reports are sent with the time of this sign-in, since KeepScore and
                // KeepAchievement are given none.
                if (const int sent = mStore.SendKept(p, job.time); sent > 0)
                    r.notes.emplace_back(LogLevel::Info,
                                         std::to_string(sent) + " report(s) kept while signed out sent for " + p.name);
                r.notes.emplace_back(LogLevel::Info, "signed in as " + p.name + " (" + p.id + ")");
            }
            break;
        case Kind::SignOut: mSignedIn = false; break;
        case Kind::Score: {
            // The comparison binds tighter than ?:, so taken means "not refused" when signed in
            // and KeepScore's own answer otherwise.
            const bool taken = mSignedIn ? mStore.SubmitScore(job.id, mStore.player(), job.value, job.time) !=
                                               GameServiceStore::ScoreResult::Refused
                                         : mStore.KeepScore(job.id, job.value);
            if (!taken)
                r.notes.emplace_back(LogLevel::Warning, "score " + std::to_string(job.value) + " for \"" + job.id +
                                                            "\" refused: not a board id or not a score");
            break;
        }
        case Kind::Achievement:
            if (!GameServiceStore::IsId(job.id))
                r.notes.emplace_back(LogLevel::Warning,
                                     "achievement \"" + job.id + "\" refused: not an achievement id");
            else if (mSignedIn)
                mStore.Unlock(job.id, job.time);  // unlocked once: a second report changes nothing
            else
                mStore.KeepAchievement(job.id);
            break;
    }
    mStore.Save(r.notes);
    r.signedIn = mSignedIn;
    r.view.signedIn = mSignedIn;
    if (mSignedIn) r.view.player = mStore.player();
    // Copies, so the main thread reads its view without touching mStore.
    r.view.boards = mStore.boards();
    r.view.achievements = mStore.achievements();
    r.view.kept = mStore.keptCount();
    return r;
}

}  // namespace engine
