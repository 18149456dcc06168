/*
 * Runs small text scripts through the engine's shared input state and checks which frame sees
 * which event, then checks the parser directly. The timing tests hand a parsed script to Input as
 * its source and step a fixed 60 frames a second, so expected frame numbers follow from the
 * script's times. The parser tests run no frames: they look at the resulting steps, or at the
 * error text when a script is refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class ScriptedInputTest : public loglark_test::EngineTest {
protected:
    // Time advances before Input begins its frame, so an event due at the new time is seen in that
    // same frame. The 30th call reaches 0.5 s.
    static void Frame() {
        Time::BeginFrame(1.0 / 60.0);
        Input::BeginFrame();
    }
    // A parse failure is reported without stopping the test, because a fatal gtest assertion
    // cannot be used in a function that returns a value. Callers must therefore assert the pointer
    // before using it. Input is given the same object that is returned, so a test can watch its
    // progress or rewind it.
    static std::shared_ptr<ScriptedInput> Install(const std::string& text) {
        std::string error;
        auto script = ScriptedInput::Parse(text, "test.txt", error);
        EXPECT_TRUE(script.has_value()) << error;
        if (!script) return nullptr;
        auto shared = std::make_shared<ScriptedInput>(std::move(*script));
        Input::SetSource(shared);
        return shared;
    }
};

TEST_F(ScriptedInputTest, EventsArriveInTheFrameTheirTimeIsReached) {
    auto script = Install(
        "# a tap, a drag and the back key\n"
        "0.50 down 640 360\n"
        "0.55 up 640 360   # released three frames later\n"
        "\n"
        "@40 key escape\n"
        "1.0 tap 10 20 finger 2\n");
    ASSERT_TRUE(script);
    // Starting at -1 makes an event that never arrives fail the frame comparisons below.
    std::int64_t downFrame = -1, upFrame = -1, backFrame = -1, touchFrame = -1;
    for (int i = 0; i < 90; ++i) {
        Frame();
        // The finger tap also raises mouse button 0, so frames with a touch are left out here;
        // otherwise the tap at frame 60 would overwrite the recorded press and release.
        if (Input::GetMouseButtonDown(0) && Input::touchCount() == 0) downFrame = Time::frameCount();
        if (Input::GetMouseButtonUp(0) && Input::touchCount() == 0) upFrame = Time::frameCount();
        if (Input::backKeyDown()) backFrame = Time::frameCount();
        if (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began) {
            touchFrame = Time::frameCount();
            EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
            EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0)) << "a tap within one frame";
        }
    }
    EXPECT_EQ(downFrame, 30) << "0.50 s at 60 frames a second";
    EXPECT_EQ(upFrame, 33);
    EXPECT_EQ(backFrame, 40);
    EXPECT_EQ(touchFrame, 60);
    EXPECT_TRUE(script->finished());
}

TEST_F(ScriptedInputTest, LinesWaitForTheLinesBeforeThem) {
    // The frame-numbered key waits for the 0.5 s press above it, though its frame came first.
    auto script = Install("0.5 down 1 1\n@2 keydown space\n");
    ASSERT_TRUE(script);
    // 29 frames reach only about 0.483 s, so nothing may be delivered yet, although frame 2 is
    // long past.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(script->delivered(), 0u);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // Both lines come out in the one frame, in file order: the press first, then the key it was
    // holding back.
    ASSERT_EQ(Input::frameEvents().size(), 2u);
    EXPECT_EQ(Input::frameEvents()[0].type, InputEvent::Type::PointerDown);

    script->Rewind();
    EXPECT_FALSE(script->finished());
}

TEST_F(ScriptedInputTest, ParsesEveryKindOfLine) {
    std::string error;
    // The text mixes a UTF-8 byte order mark, both kinds of line ending, a leading tab, tab
    // separators and a last line with no newline.
    auto s = ScriptedInput::Parse(
        "\xEF\xBB\xBF"
        "0 move 5.5 6\r\n"
        "0.1 down 1 2 button 1\r\n"
        "0.2 cancel 1 2 finger 0\n"
        "0.3 keydown F11\n"
        "0.3 keyup f11\n"
        "0.4 focus lost\n"
        "0.5 focus gained\n"
        "\t0.6\tquit",
        "all.txt", error);
    ASSERT_TRUE(s.has_value()) << error;
    const auto& st = s->steps();
    ASSERT_EQ(st.size(), 8u);
    EXPECT_EQ(st[0].event.type, InputEvent::Type::PointerMove);
    EXPECT_EQ(st[0].event.position, Vector2(5.5f, 6));
    EXPECT_EQ(st[1].event.mouseButton(), 1);
    EXPECT_EQ(st[2].event.type, InputEvent::Type::PointerCancel);
    EXPECT_EQ(st[2].event.pointerId, 0);
    EXPECT_EQ(st[3].event.key, KeyCode::F11);
    EXPECT_EQ(st[5].event.type, InputEvent::Type::FocusLost);
    EXPECT_EQ(st[7].event.type, InputEvent::Type::Quit);
    EXPECT_EQ(st[7].line, 8);
    EXPECT_DOUBLE_EQ(st[7].time, 0.6);
}

TEST_F(ScriptedInputTest, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"0.5 down 1 1\n\n0.4 up 1 1\n", "test.txt:3: time 0.4 comes before"},
        {"@5 up 1 1\n@4 up 1 1\n", "test.txt:2: frame 4 comes before"},
        {"abc down 1 1\n", "test.txt:1: time 'abc'"},
        {"-1 down 1 1\n", "time '-1'"},
        {"nan down 1 1\n", "time 'nan'"},
        {"@x down 1 1\n", "frame '@x'"},
        {"1.0\n", "expected a time and an event"},
        {"1.0 jump 1 1\n", "unknown event 'jump'"},
        {"1.0 down 1\n", "'down' takes x y"},
        {"1.0 down one 2\n", "position 'one 2'"},
        {"1.0 down 1e39 2\n", "position '1e39 2'"},
        {"1.0 down 1 2 finger -3\n", "'-3' is not a finger"},
        {"1.0 down 1 2 thumb 1\n", "expected 'finger' or 'button'"},
        {"1.0 down 1 2 button 5\n", "mouse buttons are 0, 1 and 2"},
        {"1.0 cancel 1 2\n", "'cancel' needs a finger"},
        {"1.0 key\n", "'key' takes one key name"},
        {"1.0 key hyper\n", "unknown key 'hyper'"},
        {"1.0 focus maybe\n", "'focus' takes 'lost' or 'gained'"},
        {"1.0 quit now\n", "'quit' takes nothing more"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto s = ScriptedInput::Parse(c.text, "test.txt", error);
        EXPECT_FALSE(s.has_value()) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << "for " << c.text << " got: " << error;
    }
    // The offending line is quoted.
    std::string error;
    ScriptedInput::Parse("0 tap 1 1\n1 key hyper  # oops\r\n", "x", error);
    EXPECT_NE(error.find("(line: '1 key hyper  # oops')"), std::string::npos) << error;
}

TEST_F(ScriptedInputTest, LoadsFilesAndNamesTheOnesItCannotRead) {
    const std::string path = testing::TempDir() + "loglark_input_script.txt";
    {
        // The enclosing block closes the stream, so the text is written out before LoadFile reads
        // it.
        std::ofstream out(path);
        out << "0.1 key space\n0.2 tap 3 4\n";
    }
    std::string error;
    auto s = ScriptedInput::LoadFile(path, error);
    ASSERT_TRUE(s.has_value()) << error;
    // A key line and a tap line each become a press and a release, so two lines give four steps.
    EXPECT_EQ(s->steps().size(), 4u);
    {
        std::ofstream out(path);
        out << "0.1 key space\n0.2 tap 3\n";
    }
    EXPECT_FALSE(ScriptedInput::LoadFile(path, error).has_value());
    EXPECT_EQ(error.rfind(path + ":2: ", 0), 0u) << error;
    std::remove(path.c_str());

    EXPECT_FALSE(ScriptedInput::LoadFile(path, error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
