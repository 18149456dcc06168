/*
 * Judges a submitted replay by playing it in a child process and turning the outcome into
 * Accepted, Refused or Retry. The constructor settles the worker ids, then tries which isolation
 * the system allows; Run applies that choice to each game it forks. Verify checks the replay's own
 * text, writes it to a scratch folder, hands it to Run and reads the game's JSON report from
 * standard output. Refused blames the replay, Retry the surroundings. mMutex guards the set of
 * running process groups and the cancel flag, which CancelAll changes from another thread.
 */
#include "server/Verifier.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "server/Crypto.h"
#include "server/ReplayText.h"

namespace loglark_server {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxOut = 1 << 20, kMaxErr = 64 << 10;
constexpr std::uint64_t kMaxFileBytes = 64ULL << 20;
constexpr rlim_t kMaxOpenFiles = 256;

// Only async-signal-safe calls from here to execve: the server has threads.
void WriteAll(int fd, const char* s) {
    std::size_t n = std::strlen(s);
    while (n > 0) {
        const ssize_t w = write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

bool WriteFileAt(const char* path, const char* text) {
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The kernel wants an id map in a single write, so a short write counts as failure instead of
    // being continued.
    const std::size_t n = std::strlen(text);
    const bool ok = write(fd, text, n) == static_cast<ssize_t>(n);
    close(fd);
    return ok;
}

struct UserMaps {
    std::string uid, gid;  // "<id> <id> 1"
};

bool EnterUserNamespace(const UserMaps& maps) {
    // The network namespace is made inside the new user namespace, which is what lets a process
    // without root have one. The order of the writes matters: without outside privilege the kernel
    // refuses gid_map until setgroups says "deny".
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    // The process keeps its own ids inside, so the files it makes are the server's.
    return WriteFileAt("/proc/self/setgroups", "deny") && WriteFileAt("/proc/self/uid_map", maps.uid.c_str()) &&
           WriteFileAt("/proc/self/gid_map", maps.gid.c_str());
}

UserMaps OwnMaps() {
    // For user 1000 this gives "1000 1000 1": the id inside, the id outside, a range of one. It
    // has to be built before unshare, since getuid gives the overflow id while no map is set, and
    // before fork, since strings allocate.
    return {std::to_string(getuid()) + " " + std::to_string(getuid()) + " 1",
            std::to_string(getgid()) + " " + std::to_string(getgid()) + " 1"};
}

int PidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    // A pidfd turns readable when the child exits, so one poll can wait for output and exit
    // together. On -1 Run falls back to short polling steps.
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// Takes what a pipe has; false at its end.
bool Drain(int fd, std::string& into, std::size_t cap) {
    char buf[16384];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
        // Bytes past the cap are read and dropped, so a game that prints too much does not block
        // on a full pipe. With a cap of 65536 and 60000 bytes held, a read of 16384 adds 5536.
        const std::size_t room = into.size() < cap ? cap - into.size() : 0;
        into.append(buf, std::min(room, static_cast<std::size_t>(n)));
        return true;
    }
    return n < 0 && (errno == EINTR || errno == EAGAIN);
}

// Takes what is left in a pipe set to non-blocking.
void DrainRest(int fd, std::string& into, std::size_t cap) {
    char buf[16384];
    for (;;) {
        // The pipe must be non-blocking: a descendant of the game may still hold the write end,
        // and a blocking read would wait for it. EAGAIN therefore ends this loop, while Drain
        // takes it as a pipe still open.
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        const std::size_t room = into.size() < cap ? cap - into.size() : 0;
        into.append(buf, std::min(room, static_cast<std::size_t>(n)));
    }
}

std::string Seconds(std::int64_t ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(ms) / 1000.0);
    return buf;
}

// The game's message about a replay it refuses, without the scratch folder's path.
std::string GameMessage(std::string err, const std::string& dir) {
    // With the folder /s/run-0-abc, "loglark: /s/run-0-abc/run.replay: bad line" loses the folder
    // here, then the 9-character prefix, and the 11 characters "/run.replay" become "replay",
    // which leaves "replay: bad line".
    for (std::size_t at; (at = err.find(dir)) != std::string::npos;) err.replace(at, dir.size(), "");
    std::istringstream lines(err);
    std::string line, first;
    while (std::getline(lines, line))
        if (!line.empty()) {
            first = line;
            break;
        }
    if (first.rfind("loglark: ", 0) == 0) first.erase(0, 9);
    if (first.rfind("/run.replay", 0) == 0) first.replace(0, 11, "replay");
    std::string clean;
    // The text ends up in reasons and log lines, so control characters and bytes outside ASCII are
    // dropped, and a long message is cut to 240 characters plus dots.
    for (const char c : first)
        if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) clean += c;
    if (clean.size() > 240) clean = clean.substr(0, 240) + "...";
    return clean.empty() ? "no message" : clean;
}

// Callers pass a replayed score only once it has been read from the game's report; refusals before
// that leave it empty.
Verdict Refused(std::string reason, std::optional<std::int64_t> replayed = std::nullopt) {
    Verdict v;
    v.kind = Verdict::Kind::Refused;
    v.reason = std::move(reason);
    v.replayed = replayed;
    return v;
}

Verdict Retry(std::string reason, bool count = true) {
    Verdict v;
    v.kind = Verdict::Kind::Retry;
    v.reason = std::move(reason);
    v.countAttempt = count;
    return v;
}

}  // namespace

// Without a worker user the ids stay at -1, which the other methods test with mUid >= 0. The ids
// must be set before DetectIsolation, because its choice depends on them.
Verifier::Verifier(std::string gamePath, std::string scratchRoot, VerifyLimits limits, std::string workerUser)
    : mGame(std::move(gamePath)), mScratchRoot(std::move(scratchRoot)), mLimits(limits) {
    if (!workerUser.empty()) {
        if (geteuid() != 0) throw std::runtime_error("--worker-user needs the server to run as root");
        const passwd* pw = getpwnam(workerUser.c_str());
        if (!pw) throw std::runtime_error("--worker-user: no user named " + workerUser);
        mUid = static_cast<int>(pw->pw_uid);
        mGid = static_cast<int>(pw->pw_gid);
    }
    DetectIsolation();
}

void Verifier::DetectIsolation() {
    const UserMaps maps = OwnMaps();
    auto works = [&](Isolation how) {
        // Each trial runs in a forked child, since unshare would move the server itself into the
        // new namespace. The child also has a single thread, which a new user namespace requires.
        // It leaves by _exit, so the server's exit handlers and copied stdio buffers are not run
        // twice.
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            const bool ok = how == Isolation::NetNamespace ? unshare(CLONE_NEWNET) == 0 : EnterUserNamespace(maps);
            _exit(ok ? 0 : 1);
        }
        int st = 0;
        while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(st) && WEXITSTATUS(st) == 0;
    };
    // The plain network namespace comes first because it keeps the real ids. The user namespace
    // maps a single id, so setuid to a worker user would fail inside it; with one configured, that
    // choice is passed over.
    if (works(Isolation::NetNamespace)) {
        mIsolation = Isolation::NetNamespace;
        mIsolationText = "games run in a network namespace of their own (no network)";
    } else if (mUid < 0 && works(Isolation::UserAndNetNamespace)) {
        mIsolation = Isolation::UserAndNetNamespace;
        mIsolationText = "games run in a user and network namespace of their own (no network)";
    } else {
        mIsolation = Isolation::None;
        mIsolationText =
            "WARNING: this system allows no new network namespace (unshare: " + std::string(std::strerror(errno)) +
            "); games run with the server's network, under the other limits";
    }
}

std::string Verifier::MakeScratch() {
    // The serial tells the runs of this process apart, and mkdtemp fills in the X's in place,
    // giving a name such as run-0-aB3xYz. The folder is open to its owner alone, so a worker user
    // must be made its owner.
    std::string templ = mScratchRoot + "/run-" + std::to_string(mSerial++) + "-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a scratch folder in " + mScratchRoot);
    if (mUid >= 0 && chown(templ.c_str(), static_cast<uid_t>(mUid), static_cast<gid_t>(mGid)) != 0) {
        fs::remove_all(templ);
        throw std::runtime_error("cannot give the scratch folder to the worker user");
    }
    return templ;
}

Verifier::ChildResult Verifier::Run(const std::string& dir, const std::vector<std::string>& args) {
    ChildResult result;
    // Everything the child needs is made before fork.
    std::vector<std::string> envStrings = {"PATH=/usr/bin:/bin", "HOME=" + dir, "XDG_DATA_HOME=" + dir + "/xdg",
                                           "TMPDIR=" + dir, "LANG=C.UTF-8"};
    for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) envStrings.push_back(std::string(pass) + "=" + v);
    // These arrays hold bare pointers into argStrings and envStrings. They are filled only when
    // both vectors are complete, since a later push_back could move the strings and leave the
    // pointers dangling.
    std::vector<char*> argv, envp;
    std::vector<std::string> argStrings = args;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    const UserMaps maps = OwnMaps();
    const Isolation isolation = mIsolation;
    const int uid = mUid, gid = mGid;
    const rlim_t cpu = static_cast<rlim_t>(mLimits.cpuSeconds);
    const rlim_t memory = static_cast<rlim_t>(mLimits.memoryBytes);

    int out[2], err[2];
    // Games are started from several threads, so close-on-exec keeps one game from inheriting
    // another's write end, which would hold that pipe open past its own game's exit.
    if (pipe2(out, O_CLOEXEC) != 0) {
        result.startError = "pipe: " + std::string(std::strerror(errno));
        return result;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        result.startError = "pipe: " + std::string(std::strerror(errno));
        return result;
    }
    const int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = getpid();
    {
        std::lock_guard lock(mMutex);
        // A cancel before this point starts nothing. One that comes between here and the insert
        // into mRunning is caught by the second check there, so no game slips between the two.
        if (mCancelled) {
            for (int fd : {out[0], out[1], err[0], err[1], devnull}) close(fd);
            result.cancelled = true;
            return result;
        }
    }
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        // The game dies with the server, even a server killed outright.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the server died before the prctl call took effect, no signal would come, so a changed
        // parent ends the child here.
        if (getppid() != parent) _exit(127);
        // Setup failures leave with 125 or 127, not 1, because Verify takes status 1 as the game
        // refusing the replay. These end as Retry, with the text written to the error pipe as the
        // message.
        if (isolation == Isolation::NetNamespace && unshare(CLONE_NEWNET) != 0) {
            WriteAll(err[1], "loglark-server: cannot leave the network\n");
            _exit(125);
        }
        if (isolation == Isolation::UserAndNetNamespace && !EnterUserNamespace(maps)) {
            WriteAll(err[1], "loglark-server: cannot leave the network\n");
            _exit(125);
        }
        const rlimit cpuLimit{cpu, cpu + 1};  // SIGXCPU at the soft limit says whose limit it was
        setrlimit(RLIMIT_CPU, &cpuLimit);
        if (memory > 0) {
            const rlimit memLimit{memory, memory};
            setrlimit(RLIMIT_AS, &memLimit);
        }
        const rlimit fileLimit{kMaxFileBytes, kMaxFileBytes};
        setrlimit(RLIMIT_FSIZE, &fileLimit);
        const rlimit filesLimit{kMaxOpenFiles, kMaxOpenFiles};
        setrlimit(RLIMIT_NOFILE, &filesLimit);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // The copies made by dup2 do not carry close-on-exec, so they survive execve. They must be
        // in place before the next step, which closes descriptors from 3 upward, the originals
        // among them.
        if (dup2(devnull, 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0) _exit(127);
        // Nothing of the server's (sockets, database files) reaches the game.
        syscall(SYS_close_range, 3U, ~0U, 0U);
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (uid >= 0) {
            // The user id goes last: after setuid the process no longer has the right to change
            // its groups. The namespace was entered earlier for the same reason.
            if (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(gid)) != 0 ||
                setuid(static_cast<uid_t>(uid)) != 0) {
                WriteAll(2, "loglark-server: cannot become the worker user\n");
                _exit(125);
            }
        }
        // A blocked signal mask and an ignored SIGPIPE both outlive execve, so the game would
        // otherwise start with the server's settings.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        execve(argv[0], argv.data(), envp.data());
        WriteAll(2, "loglark-server: cannot start the game\n");
        _exit(127);
    }
    // With the parent's write ends closed, a read gives end of file once the game's side has
    // closed its own.
    for (int fd : {out[1], err[1], devnull}) close(fd);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        result.startError = "fork: " + std::string(std::strerror(errno));
        return result;
    }
    // Parent and child both make this call, so the group exists whichever runs first. The kills
    // below address -pid and would miss a group not made yet.
    setpgid(pid, pid);
    result.started = true;
    {
        std::lock_guard lock(mMutex);
        mRunning.insert(pid);
        if (mCancelled) kill(-pid, SIGKILL);
    }
    const int pidfd = PidFd(pid);
    const auto deadline = Clock::now() + std::chrono::milliseconds(mLimits.wallMs);
    bool outOpen = true, errOpen = true, done = false;
    int status = 0;
    while (!done) {
        pollfd fds[3];
        int n = 0;
        if (outOpen) fds[n++] = {out[0], POLLIN, 0};
        if (errOpen) fds[n++] = {err[0], POLLIN, 0};
        if (pidfd >= 0) fds[n++] = {pidfd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // With 2500 ms left the wait is 1000, and past the deadline it is 0. After the kill it is
        // 50, until waitpid collects the child; without a pidfd no wait exceeds 20, as nothing
        // else would report the exit.
        int wait =
            result.timedOut ? 50 : static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(left, 1000)));
        if (pidfd < 0) wait = std::min(wait, 20);
        const int ready = poll(fds, static_cast<nfds_t>(n), wait);
        if (ready < 0 && errno != EINTR) break;
        for (int i = 0; i < n && ready > 0; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (fds[i].fd == out[0])
                outOpen = Drain(out[0], result.out, kMaxOut);
            else if (fds[i].fd == err[0])
                errOpen = Drain(err[0], result.err, kMaxErr);
        }
        // The child is asked after on each round, whatever poll said: it may close its pipes long
        // before it exits, or exit while a descendant keeps them open.
        const pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) done = true;
        if (!done && !result.timedOut && Clock::now() >= deadline) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
        }
    }
    // What is left in the pipes, then whatever of the group is still alive goes.
    for (int fd : {out[0], err[0]}) {
        const int flags = fcntl(fd, F_GETFL);
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
    if (outOpen) DrainRest(out[0], result.out, kMaxOut);
    if (errOpen) DrainRest(err[0], result.err, kMaxErr);
    kill(-pid, SIGKILL);
    for (int fd : {out[0], err[0], pidfd})
        if (fd >= 0) close(fd);
    {
        // The pid leaves the set once the child is reaped, so CancelAll does not signal a number
        // the system may reuse. A game that ended by itself still counts as cancelled if the flag
        // was set meanwhile.
        std::lock_guard lock(mMutex);
        mRunning.erase(pid);
        result.cancelled = mCancelled;
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.status = WTERMSIG(status);
    }
    return result;
}

void Verifier::CancelAll() {
    // The flag is not cleared again, so later calls to Run return without starting a game.
    std::lock_guard lock(mMutex);
    mCancelled = true;
    for (int pgid : mRunning) kill(-pgid, SIGKILL);
}

GameIdentity Verifier::Probe() {
    const std::string dir = MakeScratch();
    const std::string file = dir + "/probe.replay";
    const ChildResult r =
        Run(dir, {mGame, "--headless", "--frames", "1", "--record", file, "--data-dir", dir + "/data"});
    std::string text;
    {
        // The recording is read before the folder goes, and the errors are thrown only after the
        // removal, so a failed probe leaves no folder behind for that reason. A missing file gives
        // empty text, which is judged further down.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream buf;
        buf << in.rdbuf();
        text = buf.str();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!r.started) throw std::runtime_error("cannot start " + mGame + ": " + r.startError);
    if (!r.exited || r.status != 0)
        throw std::runtime_error(mGame + " cannot record a replay: " + GameMessage(r.err, dir));
    std::string error;
    const auto summary = ReadReplay(text, error);
    if (!summary || summary->version.empty() || summary->dataHash.empty())
        throw std::runtime_error(mGame + " wrote a replay this server cannot read" +
                                 (error.empty() ? "" : ": " + error));
    return {summary->version, summary->dataHash};
}

Verdict Verifier::Verify(const std::string& replay, std::int64_t claimed, const GameIdentity& known) {
    std::string error;
    const auto summary = ReadReplay(replay, error);
    // These checks need only the replay's text, so a hopeless submission costs no process. Version
    // and data hash must match exactly, because the same input under other rules or tables could
    // reach another score.
    if (!summary) return Refused(error);
    if (summary->version != known.version)
        return Refused("recorded with Loglark " + (summary->version.empty() ? "(no version)" : summary->version) +
                       "; this server verifies runs of Loglark " + known.version);
    if (summary->dataHash != known.dataHash)
        return Refused("recorded with other data tables (" + summary->dataHash + "); this server verifies data " +
                       known.dataHash);
    if (!summary->endFrame) return Refused("the replay has no end line: its run does not end");
    // The bound is inclusive: with the default, 216000 frames are played and 216001 are refused.
    if (*summary->endFrame > mLimits.maxFrames)
        return Refused("the replay runs " + std::to_string(*summary->endFrame) +
                       " frames, more than a run verified here may last (" + std::to_string(mLimits.maxFrames) + ")");

    std::string dir;
    try {
        dir = MakeScratch();
    } catch (const std::exception& e) {
        return Retry(e.what());
    }
    const std::string file = dir + "/run.replay";
    {
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        bool ok = fd >= 0;
        std::size_t at = 0;
        // A write may take part of the data, so the loop continues from the bytes already written.
        // A write of zero counts as failure, which keeps the loop from spinning.
        while (ok && at < replay.size()) {
            const ssize_t w = write(fd, replay.data() + at, replay.size() - at);
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) at += static_cast<std::size_t>(w);
        }
        // The file has mode 0600 and belongs to the server's user, so the game could not read it
        // as the worker user without this change of owner.
        if (ok && mUid >= 0) ok = fchown(fd, static_cast<uid_t>(mUid), static_cast<gid_t>(mGid)) == 0;
        if (fd >= 0) close(fd);
        if (!ok) {
            std::error_code ec;
            fs::remove_all(dir, ec);
            return Retry("cannot write the replay into the scratch folder");
        }
    }
    const ChildResult r = Run(dir, {mGame, "--headless", "--replay", file, "--report", "--data-dir", dir + "/data"});
    std::error_code ec;
    fs::remove_all(dir, ec);

    // The order of these tests matters. A cancelled or timed-out game was killed by a signal, so
    // both must be ruled out before the signal is read as a crash.
    if (r.cancelled) return Retry("the server stopped during the verification", false);
    if (!r.started) return Retry("cannot start the game: " + r.startError);
    if (r.timedOut)
        return Refused("the replay did not finish within " + Seconds(mLimits.wallMs) + " s: a run that does not end");
    if (!r.exited) {
        // This signal comes from the soft processor limit and is blamed on the replay. Other
        // signals, such as SIGSEGV, may be the game's own trouble and lead to another try.
        if (r.status == SIGXCPU)
            return Refused("the replay took more than " + std::to_string(mLimits.cpuSeconds) +
                           " s of processor time: a run that does not end");
        return Retry("the game stopped with signal " + std::to_string(r.status));
    }
    if (r.status == 1) return Refused("the game cannot play the replay: " + GameMessage(r.err, dir));
    if (r.status != 0)
        return Retry("the game ended with status " + std::to_string(r.status) + ": " + GameMessage(r.err, dir));

    // With exceptions turned off, broken JSON gives a discarded value instead of a throw. Fields
    // of a wrong type or missing ones further down do throw, and the catch turns them into Retry.
    const nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
    if (report.is_discarded() || !report.is_object() || !report.contains("runs") || !report["runs"].is_array())
        return Retry("the game's report could not be read");
    try {
        const auto& runs = report["runs"];
        const bool inProgress = report.value("runInProgress", false);
        // A finished run followed by one still in progress counts as 2 and is refused. A single
        // unfinished run leaves the list empty and meets the next test.
        if (runs.size() > 1 || (runs.size() == 1 && inProgress))
            return Refused("the replay holds " + std::to_string(runs.size() + (inProgress ? 1 : 0)) +
                           " runs; a submission is one run");
        if (runs.empty()) return Refused("the replay ends before its run does: a run that does not end");
        const auto& run = runs[0];
        const std::int64_t score = run.at("score").get<std::int64_t>();
        const std::string death = run.at("death").get<std::string>();
        const std::int64_t frames = run.at("frames").get<std::int64_t>();
        const std::int64_t played = report.at("frames").get<std::int64_t>();
        if (played != *summary->endFrame)
            return Refused("the replay played " + std::to_string(played) + " frames, not the " +
                               std::to_string(*summary->endFrame) + " it says",
                           score);
        if (death != "hit" && death != "screen") return Refused("the run did not end in a death", score);
        if (frames <= 0 || frames > played) return Refused("the run's frames do not fit in the replay", score);
        if (score != claimed)
            return Refused("the replay reaches a score of " + std::to_string(score) + ", not the claimed " +
                               std::to_string(claimed),
                           score);
        Verdict v;
        v.kind = Verdict::Kind::Accepted;
        // The hash is made from what the run did, not from the file's bytes, so two files with the
        // same outcome, seed and data get the same value. The total of frames played is left out:
        // extra frames after the death do not change it. An absent number counts as -1.
        std::string key = known.version + "|" + known.dataHash;
        for (const char* field : {"startMap", "score", "coins", "maps", "frames"})
            key += "|" + std::to_string(run.value(field, std::int64_t{-1}));
        key += "|" + death + "|" + std::to_string(report.value("seed", std::uint64_t{0}));
        v.run = VerifiedRun{score, frames, death, Sha256Hex(key)};
        v.replayed = score;
        return v;
    } catch (const nlohmann::json::exception&) {
        return Retry("the game's report lacks a field");
    }
}

}  // namespace loglark_server
