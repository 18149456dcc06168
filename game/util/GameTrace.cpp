#include "game/util/GameTrace.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/math/FloatChars.h"
#include "engine/platform/OutputFile.h"

namespace loglark {

namespace {

// One line is built here; a line longer than this is cut (none of the game's is).
constexpr std::size_t kLineMax = 1024;

struct LineBuffer {
    char data[kLineMax];
    std::size_t size = 0;
    void Put(std::string_view s) {
        const std::size_t n = std::min(s.size(), kLineMax - 1 - size);
        std::memcpy(data + size, s.data(), n);
        size += n;
    }
    void Put(char c) {
        if (size < kLineMax - 1) data[size++] = c;
    }
    void Put(long long v) {
        char tmp[24];
        auto [end, ec] = std::to_chars(tmp, tmp + sizeof tmp, v);
        (void)ec;
        Put(std::string_view(tmp, static_cast<std::size_t>(end - tmp)));
    }
    void Put(double v) {
        char tmp[32];
        // Shortest form that reads back as the same number.
        auto [end, ec] = engine::ToChars(tmp, tmp + sizeof tmp, v);
        (void)ec;
        Put(std::string_view(tmp, static_cast<std::size_t>(end - tmp)));
    }
};

}  // namespace

bool GameTrace::Open(const std::string& path, std::string* error) {
    Discard();
    std::string why;
    sOut = engine::OutputFile::Create(path, why, "the trace").release();
    if (!sOut) {
        if (error) *error = why;
        return false;
    }
    return true;
}

bool GameTrace::Close(std::string* error) {
    if (!sOut) return true;
    std::string why;
    const bool ok = sOut->Commit(why);
    delete sOut;
    sOut = nullptr;
    if (!ok && error) *error = why + "; no trace was kept";
    return ok;
}

void GameTrace::Discard() {
    delete sOut;  // without Commit: the file stays as it was
    sOut = nullptr;
}

void GameTrace::Emit(std::string_view event, std::initializer_list<TraceField> fields) {
    if (!isOpen()) return;
    LineBuffer line;
    line.Put(static_cast<long long>(engine::Time::frameCount()));
    line.Put('\t');
    line.Put(event);
    for (const TraceField& f : fields) {
        line.Put('\t');
        line.Put(f.key);
        line.Put('=');
        switch (f.kind) {
            case TraceField::Kind::Int: line.Put(f.i); break;
            case TraceField::Kind::Float: line.Put(f.f); break;
            case TraceField::Kind::Text: line.Put(f.s); break;
        }
    }
    line.Put('\n');
    if (sCapture) {
        sCapture->append(line.data, line.size);
        return;
    }
    // One write per line: nothing waits in this process's memory. A failed write costs the
    // trace (Close says so), never the game.
    sOut->Write(std::string_view(line.data, line.size));
}

}  // namespace loglark
