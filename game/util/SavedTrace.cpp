/*
 * Report is the way in, and Heard, the listener it registers with the store, settles what could
 * not be decided at once. A line is written straight away, parked in gInTransaction while a
 * transaction is open, or put in gWaiting when the store does not hold its value. Store events
 * then write the parked lines, drop them or move them on to gWaiting. Both lists are shared by the
 * whole file.
 */
#include "game/util/SavedTrace.h"

#include <algorithm>
#include <cstddef>

#include "engine/prefs/PlayerPrefs.h"
#include "game/util/GameTrace.h"

namespace loglark {

namespace {

using engine::PlayerPrefs;

struct Line {
    std::string key;
    int value = 0;
    std::string event;
    std::vector<SavedTrace::Field> fields;
    std::size_t depth = 0;  // of the transaction it was reported in
};

// Reported inside an open transaction, in order; and values the store has not taken yet.
std::vector<Line> gInTransaction;
std::vector<Line> gWaiting;
bool gListening = false;

TraceField ToTrace(const SavedTrace::Field& f) {
    return f.isText ? TraceField(f.key, std::string_view(f.text)) : TraceField(f.key, f.number);
}

// The braced lists have a fixed length, hence one call per field count; fields past the second are
// not written.
void Emit(const Line& l) {
    const auto& f = l.fields;
    if (f.size() == 1)
        GameTrace::Emit(l.event, {ToTrace(f[0])});
    else if (f.size() >= 2)
        GameTrace::Emit(l.event, {ToTrace(f[0]), ToTrace(f[1])});
    else
        GameTrace::Emit(l.event);
}

void EmitUnsaved(const Line& l) {
    const auto& f = l.fields;
    const TraceField what("what", std::string_view(l.event));
    if (f.size() == 1)
        GameTrace::Emit("unsaved", {what, ToTrace(f[0])});
    else if (f.size() >= 2)
        GameTrace::Emit("unsaved", {what, ToTrace(f[0]), ToTrace(f[1])});
    else
        GameTrace::Emit("unsaved", {what});
}

// The fallback ~l.value differs from l.value for every int (5 gives -6), so a fallback result can
// never pass for a match.
bool Holds(const Line& l) { return PlayerPrefs::IsSaved(l.key) && PlayerPrefs::GetInt(l.key, ~l.value) == l.value; }

// The newest line of a key replaces an older one that still waits.
void Wait(Line l) {
    std::erase_if(gWaiting, [&](const Line& w) { return w.key == l.key; });
    gWaiting.push_back(std::move(l));
}

void FlushWaiting() {
    if (gWaiting.empty()) return;
    // The list is moved out first because lines that still wait are pushed back into gWaiting
    // during the loop.
    std::vector<Line> waiting = std::move(gWaiting);
    gWaiting.clear();
    for (Line& l : waiting) {
        if (!PlayerPrefs::IsSaved(l.key))
            gWaiting.push_back(std::move(l));
        else if (PlayerPrefs::GetInt(l.key, ~l.value) == l.value)
            Emit(l);
        // else: replaced since, and that value is reported on its own
    }
}

void Heard(PlayerPrefs::Event event, std::size_t depth) {
    switch (event) {
        case PlayerPrefs::Event::Committed:
            if (depth <= 1) {
                std::vector<Line> done = std::move(gInTransaction);
                gInTransaction.clear();
                for (const Line& l : done) {
                    // An older waiting line of this key is superseded. Left in place, it could be
                    // written a second time by FlushWaiting below if it carried the same value.
                    std::erase_if(gWaiting, [&](const Line& w) { return w.key == l.key; });
                    Emit(l);
                }
            }
            FlushWaiting();
            break;
        case PlayerPrefs::Event::Failed:
            if (depth <= 1) {
                std::vector<Line> kept = std::move(gInTransaction);
                gInTransaction.clear();
                for (Line& l : kept) {
                    // This must come before Wait, which moves the line's strings and fields away.
                    EmitUnsaved(l);
                    Wait(std::move(l));
                }
            }
            break;
        case PlayerPrefs::Event::Undone:
            // Undoing depth 2 drops the lines of depth 2 and deeper and keeps those of depth 1.
            std::erase_if(gInTransaction, [&](const Line& l) { return l.depth >= depth; });
            break;
        // With depth 2, lines at 2 become 1: a later undo at depth 2 spares them, one at depth 1
        // still drops them.
        case PlayerPrefs::Event::Joined:
            // Undone from now on only with the transaction around it.
            for (Line& l : gInTransaction) l.depth = std::min(l.depth, depth - 1);
            break;
    }
}

}  // namespace

void SavedTrace::Report(std::string_view key, int value, std::string_view event, std::vector<Field> fields) {
    if (!GameTrace::isOpen()) return;
    if (!gListening) {
        PlayerPrefs::SetListener(&Heard);
        gListening = true;
    }
    Line line{std::string(key), value, std::string(event), std::move(fields), PlayerPrefs::transactionDepth()};
    if (line.depth > 0) {
        gInTransaction.push_back(std::move(line));
    } else if (Holds(line)) {
        std::erase_if(gWaiting, [&](const Line& w) { return w.key == line.key; });
        Emit(line);
    } else {
        EmitUnsaved(line);
        Wait(std::move(line));
    }
}

// The listener stays registered, so gListening keeps its value and the next Report does not set it
// again.
void SavedTrace::Reset() {
    gInTransaction.clear();
    gWaiting.clear();
}

}  // namespace loglark
