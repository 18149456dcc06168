// A stand-in for the game behind the server under test. It hands every call to the real game,
// except a replay carrying one of these comments:
//   # fake: stall               never ends (a run that does not end; a game in hand at a kill)
//   # fake: spin                burns processor time until its limit stops it
//   # fake: kill-once MARKER    dies by SIGKILL unless the file MARKER exists, which it makes
//   # fake: kill-always         dies by SIGKILL every time
//   # fake: connect PORT        reaches for 127.0.0.1:PORT; if it gets there it claims a score
//                               no run reaches, as a game talking to a cheat's helper might

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    std::string replay;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--replay") replay = argv[i + 1];
    std::string text;
    if (!replay.empty()) {
        std::ifstream in(replay);
        std::ostringstream buf;
        buf << in.rdbuf();
        text = buf.str();
    }
    auto arg = [&](const std::string& key) -> std::string {
        const auto at = text.find("# fake: " + key);
        if (at == std::string::npos) return "";
        const auto start = at + 8 + key.size();
        const auto end = text.find('\n', start);
        std::string v = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!v.empty() && v.front() == ' ') v.erase(0, 1);
        return v.empty() ? "-" : v;
    };
    if (!arg("stall").empty())
        for (;;) pause();
    if (!arg("spin").empty()) {
        volatile unsigned long n = 0;
        for (;;) n = n + 1;
    }
    if (!arg("kill-always").empty()) raise(SIGKILL);
    if (const std::string marker = arg("kill-once"); !marker.empty() && marker != "-") {
        const int fd = open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            close(fd);
            raise(SIGKILL);
        }
    }
    if (const std::string port = arg("connect"); !port.empty() && port != "-") {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<unsigned short>(std::atoi(port.c_str())));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
            const auto end = text.rfind("\nend ");
            const long frames = end == std::string::npos ? 100 : std::atol(text.c_str() + end + 5);
            std::printf(
                "{\"seed\": 1, \"frames\": %ld, \"runs\": [{\"startMap\": 1, \"score\": 999999, \"coins\": 0,"
                " \"maps\": 1, \"death\": \"hit\", \"frames\": %ld, \"seconds\": 1.0}], \"runInProgress\": false}\n",
                frames, frames > 1 ? frames - 1 : 1);
            return 0;
        }
    }
    argv[0] = const_cast<char*>(LOGLARK_EXE);
    execv(LOGLARK_EXE, argv);
    std::perror("fake game: exec");
    return 127;
}
