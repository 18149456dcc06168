/*
 * Checks the text form of a replay in both directions, and the limits put on it. HeaderText,
 * EventLine and EndLine write the pieces in file order; Parse turns the joined text back into a
 * header, a list of steps and an optional end frame, or fails with a message naming the file and
 * line. A header without a run start is written as format 1, one with it as format 2. The last
 * tests cover files that cannot be opened and the filter the recorder puts on a frame's events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "play/ReplayFile.h"
#include "play/ReplayRecorder.h"

namespace {

using engine::InputEvent;
using loglark_play::ReplayFile;
using loglark_play::ReplayHeader;

const char* kHeader =
    "loglark-replay 1\n"
    "version 1.0.0\n"
    "data 0123456789abcdef\n"
    "seed 42\n"
    "clock 2024-05-31T16:08:37+09:00\n"
    "size 1280x720\n"
    "lang 10\n";

TEST(ReplayFileTest, AWrittenHeaderAndEventsReadBackTheSame) {
    ReplayHeader h;
    h.gameVersion = "1.0.0";
    h.dataHash = "00ff00ff00ff00ff";
    // The largest unsigned 64-bit value: reading the seed as a signed number would lose it.
    h.seed = 18446744073709551615ULL;
    h.clock = 1717139317;  // 2024-05-31T07:08:37Z
    h.utcOffset = -(3 * 3600 + 30 * 60);
    h.width = 800;
    h.height = 480;
    h.language = 23;
    h.scene = "Main";
    h.startMap = 3;
    h.autoplayAccept = true;
    // Some events share a frame, so their order has to survive as well. 0.1 and 719.9 have no
    // exact binary form, so too few written digits would read back as another float.
    const std::vector<std::pair<std::int64_t, InputEvent>> events = {
        {5, InputEvent::MouseDown({640.5f, 360.25f})},
        {5, InputEvent::MouseUp({640.5f, 360.25f})},
        {9, InputEvent::TouchDown(2, {1, 2})},
        {9, InputEvent::TouchMove(2, {3, 4})},
        {10, InputEvent::TouchCancel(2, {3, 4})},
        {11, InputEvent::MouseDown({0.1f, 719.9f}, 1)},
        {12, InputEvent::MouseMove({7, 8})},
        {13, InputEvent::KeyDownEvent(engine::KeyCode::Escape)},
        {13, InputEvent::KeyUpEvent(engine::KeyCode::Escape)},
        {14, InputEvent::Focus(false)},
        {15, InputEvent::Focus(true)},
        {16, InputEvent::QuitEvent()},
    };
    std::string text = ReplayFile::HeaderText(h);
    // 07:08:37 UTC less 3 h 30 min is 03:38:37: the clock is written in local time with its
    // offset, and Parse takes the offset out again to get the same moment.
    EXPECT_NE(text.find("clock 2024-05-31T03:38:37-03:30\n"), std::string::npos) << text;
    // HeaderText has already closed the header with its 'events' line, so event lines can follow
    // directly.
    for (const auto& [frame, e] : events) text += ReplayFile::EventLine(frame, e) + "\n";
    text += ReplayFile::EndLine(20) + "\n";

    std::string error;
    const auto file = ReplayFile::Parse(text, "r.replay", error);
    ASSERT_TRUE(file) << error;
    const ReplayHeader& r = file->header;
    EXPECT_EQ(r.gameVersion, h.gameVersion);
    EXPECT_EQ(r.dataHash, h.dataHash);
    EXPECT_EQ(r.seed, h.seed);
    EXPECT_EQ(r.clock, h.clock);
    EXPECT_EQ(r.utcOffset, h.utcOffset);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 480);
    EXPECT_EQ(r.language, 23);
    EXPECT_EQ(r.scene, "Main");
    EXPECT_EQ(r.startMap, 3);
    EXPECT_TRUE(r.autoplayAccept);
    ASSERT_EQ(file->endFrame, 20);
    const auto& steps = file->events.steps();
    ASSERT_EQ(steps.size(), events.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(steps[i].byFrame);
        EXPECT_EQ(steps[i].frame, events[i].first);
        EXPECT_EQ(steps[i].event.type, events[i].second.type);
        EXPECT_EQ(steps[i].event.pointerId, events[i].second.pointerId);
        EXPECT_EQ(steps[i].event.key, events[i].second.key);
        if (events[i].second.isPointer()) {
            EXPECT_EQ(steps[i].event.position.x, events[i].second.position.x);  // exactly
            EXPECT_EQ(steps[i].event.position.y, events[i].second.position.y);
        }
    }
}

TEST(ReplayFileTest, ClockTextCoversTheCalendar) {
    EXPECT_EQ(ReplayFile::ClockText(0, 0), "1970-01-01T00:00:00+00:00");
    // The leap day of a century year, which exists because 2000 divides by 400.
    EXPECT_EQ(ReplayFile::ClockText(951782400, 0), "2000-02-29T00:00:00+00:00");
    // Moments before 1970 need rounding down: -1 is second 86399 of the day before, while division
    // toward zero would put it in day 0.
    EXPECT_EQ(ReplayFile::ClockText(-1, 0), "1969-12-31T23:59:59+00:00");
    // 2023-12-31T23:59:59 UTC plus nine hours falls in the next year, so the offset has to be
    // added before the date is worked out.
    EXPECT_EQ(ReplayFile::ClockText(1704067199, 9 * 3600), "2024-01-01T08:59:59+09:00");
}

TEST(ReplayFileTest, ACutShortRecordingStillPlays) {
    std::string error;
    const auto file = ReplayFile::Parse(std::string(kHeader) + "events\n@3 tap 1 1\n", "r", error);
    ASSERT_TRUE(file) << error;
    // With no end line the end frame stays empty and the events read are kept. One tap makes two
    // steps, which is why a single line counts as 2.
    EXPECT_FALSE(file->endFrame);
    EXPECT_EQ(file->events.steps().size(), 2u);
    // The longest recording plays.
    const auto week = ReplayFile::Parse(std::string(kHeader) + "events\n@36288000 tap 1 1\nend 36288000\n", "r", error);
    ASSERT_TRUE(week) << error;
    EXPECT_EQ(week->endFrame, ReplayFile::kMaxFrames);
}

// Each malformed file is refused with its line number and what is wrong.
TEST(ReplayFileTest, MalformedFilesNameTheLine) {
    struct Case {
        std::string text;
        std::string where;
        std::string what;
    };
    const std::string h = kHeader;
    const std::vector<Case> cases = {
        {"", "r:1:", "empty file"},
        {"loglark-input 1\n", "r:1:", "not a Loglark replay"},
        {"loglark-replay 3\n", "r:1:", "replay format 3"},
        {"loglark-replay\n", "r:1:", "format number"},
        {h, "r:7:", "ends before its 'events' line"},
        {"loglark-replay 1\nversion 1.0.0\nevents\n", "r:3:", "lacks its 'data' line"},
        {h + "seed 7\nevents\n", "r:8:", "'seed' is given twice"},
        {h + "colour blue\nevents\n", "r:8:", "unknown header line 'colour'"},
        {h + "start-map 11\nevents\n", "r:8:", "start map is 1 to 10"},
        {h + "autoplay-accept yes\nevents\n", "r:8:", "0 or 1"},
        {"loglark-replay 1\nversion 1\ndata 0123\n", "r:3:", "16 lower-case hexadecimal"},
        {"loglark-replay 1\nversion 1\nseed -4\n", "r:3:", "seed is a whole number"},
        {"loglark-replay 1\nversion 1\nclock 2024-05-31T16:08:37\n", "r:3:", "the clock is a moment"},
        {"loglark-replay 1\nversion 1\nsize 1280\n", "r:3:", "WIDTHxHEIGHT"},
        {h + "events\n@5 tap 1 1\n@4 tap 1 1\n", "r:10:", "comes before the previous frame"},
        {h + "events\n@5 tap 1\n", "r:9:", "takes x y"},
        {h + "events\n0.5 tap 1 1\n", "r:9:", "numbered by frame"},
        {h + "events\n@5 tap 1 1\nend 9\n@10 tap 1 1\n", "r:11:", "nothing may follow the end line"},
        {h + "events\n@12 tap 1 1\nend 9\n", "r:9:", "comes after the end"},
        {h + "events\nend soon\n", "r:9:", "number of frames run"},
        // No recording runs that long: played headless, it would never end.
        {h + "events\n@5 tap 1 1\nend 9223372036854775807\n",
         "r:10:", "end, frame 9223372036854775807, is past the longest"},
        {h + "events\nend 36288001\n", "r:9:", "past the longest a recording runs (36288000 frames"},
        {h + "events\n@9223372036854775807 tap 1 1\n",
         "r:9:", "event at frame 9223372036854775807 is past the longest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ReplayFile::Parse(c.text, "r", error));
        // rfind with position 0 matches only at the very start, so the message must open with the
        // name and line; the reason may stand anywhere in it.
        EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
    }
}

// A later run's start: written as format 2, read back whole; format 1 stays exactly as it was.
TEST(ReplayFileTest, ARunStartReadsBackAndKeepsFormatOneAsItWas) {
    ReplayHeader h;
    h.gameVersion = "1.0.0";
    h.dataHash = "00ff00ff00ff00ff";
    h.seed = 7;
    h.clock = 1717139317;
    h.scene = "Main";
    // No start is set yet, so this must come out as format 1 and without a 'random' line.
    const std::string one = ReplayFile::HeaderText(h);
    EXPECT_EQ(one.rfind("loglark-replay 1\n", 0), 0u) << one;
    EXPECT_EQ(one.find("random"), std::string::npos);

    loglark_play::RunStart start;
    // The state has its top bit set, which a signed reading could not hold, and the increment is
    // odd, as Parse demands. Coins of 2147483647 and best map 10 are the highest values accepted.
    start.randomState = 0xfedcba9876543210ULL;
    start.randomIncrement = 0x14057b7ef767814fULL;
    start.grabBranch = 2;
    start.preloaded = true;
    start.ints = {{"102HOB3EX_COINS", 2147483647}, {"102bestMap1", 10}, {"1022chd37", 1}, {"1022dik12", 480}};
    start.texts = {{"102389fckw0", "2024-05-31T07:08:37Z"}};
    h.start = start;
    const std::string text = ReplayFile::HeaderText(h) + "@3 tap 1 1\nend 5\n";
    EXPECT_EQ(text.rfind("loglark-replay 2\n", 0), 0u) << text;
    std::string error;
    const auto file = ReplayFile::Parse(text, "r", error);
    ASSERT_TRUE(file) << error;
    ASSERT_TRUE(file->header.start);
    const loglark_play::RunStart& r = *file->header.start;
    EXPECT_EQ(r.randomState, start.randomState);
    EXPECT_EQ(r.randomIncrement, start.randomIncrement);
    EXPECT_EQ(r.grabBranch, 2);
    EXPECT_TRUE(r.preloaded);
    EXPECT_EQ(r.ints, start.ints);
    EXPECT_EQ(r.texts, start.texts);
    // Writing the parsed header once more also compares the fields not checked one by one above,
    // such as the scene and the clock.
    EXPECT_EQ(ReplayFile::HeaderText(file->header), ReplayFile::HeaderText(h));

    // A format 1 file never has a start, even with the same lines after it.
    const auto plain = ReplayFile::Parse(one + "end 1\n", "r", error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->header.start);
}

// A claimed start cannot be checked against the player's past, only bounded: what no player
// can hold is refused with its line.
TEST(ReplayFileTest, ARunStartBeyondWhatAPlayerHoldsIsRefused) {
    std::string two = kHeader;
    two.replace(0, 16, "loglark-replay 2");
    const std::string rnd = "random 0000000000000001 0000000000000003\n";
    // Several numbers sit one step outside their range: 11 for a best map of 1 to 10, 2147483648
    // for coins that end at 2147483647, -2 for a branch that starts at -1. 1022chd05 is refused as
    // a name although 1022chd5 is known, so a leading zero is not another spelling.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {std::string(kHeader) + rnd + "events\n", "only a format 2 replay holds"},
        {two + "events\n", "lacks its 'random' line"},
        {two + "random 1 3\nevents\n", "16 hexadecimal digits"},
        {two + "random 0000000000000001 0000000000000002\nevents\n", "odd increment"},
        {two + rnd + rnd + "events\n", "'random' is given twice"},
        {two + rnd + "keep lives 3\nevents\n", "unknown kept value 'lives'"},
        {two + rnd + "keep grab-branch -2\nevents\n", "-1 to 999"},
        {two + rnd + "store 102HOB3EX_COINS -1\nevents\n", "more than a player can hold"},
        {two + rnd + "store 102HOB3EX_COINS 2147483648\nevents\n", "more than a player can hold"},
        {two + rnd + "store 102bestMap1 11\nevents\n", "from 1 to 10"},
        {two + rnd + "store 1022chd5 2\nevents\n", "from 0 to 1"},
        {two + rnd + "store 1022chd05 1\nevents\n", "no stored value a run starts from"},
        {two + rnd + "store sound_volume 1\nevents\n", "no stored value a run starts from"},
        {two + rnd + "store 102bestMap1 2\nstore 102bestMap1 3\nevents\n", "given twice"},
        {two + rnd + "store 102389fckw0 a;b\nevents\n", "stored moment"},
        {two + rnd + "store 102HOB3EX_COINS\nevents\n", "takes two values"},
    };
    for (const auto& [text, what] : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFile::Parse(text, "r", error)) << text;
        EXPECT_NE(error.find(what), std::string::npos) << text << "\n -> " << error;
    }
}

TEST(ReplayFileTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Load("/nonexistent/run.replay", error));
    EXPECT_EQ(error, "/nonexistent/run.replay: cannot open the replay");
}

// What focus loss releases is made again by the replay's own focus loss: recording it too
// would release twice.
TEST(ReplayFileTest, TheRecorderLeavesOutWhatFocusLossMakes) {
    // Four of the eight are dropped: the key release and the two cancels between focus loss and
    // gain, and the key press that names no key. The second Space release is the same event as the
    // first but comes after focus returned, so its place in the frame decides.
    const std::vector<InputEvent> frame = {
        InputEvent::TouchDown(0, {5, 5}),
        InputEvent::Focus(false),
        InputEvent::KeyUpEvent(engine::KeyCode::Space),
        InputEvent::TouchCancel(0, {5, 5}),
        {InputEvent::Type::PointerCancel, InputEvent::kMouseLeft, {5, 5}},
        InputEvent::Focus(true),
        InputEvent::KeyUpEvent(engine::KeyCode::Space),
        InputEvent::KeyDownEvent(engine::KeyCode::None),
    };
    std::vector<InputEvent> out;
    loglark_play::ReplayRecorder::Playable(frame, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(out[1].type, InputEvent::Type::FocusLost);
    EXPECT_EQ(out[2].type, InputEvent::Type::FocusGained);
    EXPECT_EQ(out[3].type, InputEvent::Type::KeyUp);  // a release the player made
}

TEST(ReplayFileTest, AnUnwritableRecordingIsNamed) {
    std::string error;
    // The folder does not exist, so the file cannot be created; Open reports that through its
    // result and puts the path in the message.
    EXPECT_FALSE(loglark_play::ReplayRecorder::Open("/nonexistent/dir/run.replay", error));
    EXPECT_NE(error.find("cannot write the recording /nonexistent/dir/run.replay"), std::string::npos) << error;
}

}  // namespace
