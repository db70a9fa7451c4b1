#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "support/HeadlessGame.h"
#include "tovrina/TovG.h"
#include "tovrina/input/TovInputStatus.h"
#include "tovrina/input/keyboard/TovKeyboard.h"
#include "tovrina/input/mouse/TovMouse.h"
#include "tovrina/input/mouse/TovMouseButton.h"
#include "tovrina/system/replay/FrameRecord.h"
#include "tovrina/system/replay/TovReplay.h"

using tovrina::TovG;
using tovrina::input::TovInputStatus;
using tovrina::system::replay::FrameRecord;
using tovrina::system::replay::TovReplay;

namespace {

// A record's content as text, so a table can hold what a line gives: "frame|code:value,...|x,y,b,w".
std::string describe(const FrameRecord& r) {
    std::string s = std::to_string(r.frame) + "|";
    if (r.keys) {
        for (size_t i = 0; i < r.keys->size(); ++i)
            s += (i ? "," : "") + std::to_string((*r.keys)[i].code) + ":" + std::to_string((*r.keys)[i].value);
    } else {
        s += "-";
    }
    s += "|";
    if (r.mouse)
        s += std::to_string(r.mouse->x) + "," + std::to_string(r.mouse->y) + "," + std::to_string(r.mouse->button) +
             "," + std::to_string(r.mouse->wheel);
    else s += "-";
    return s;
}

std::vector<std::string> records(const TovReplay& replay) {
    std::vector<std::string> out;
    if (replay._frames)
        for (size_t i = 0; i < replay._frames->size(); ++i) out.push_back(describe((*replay._frames)[i]));
    return out;
}

// A replay driving the real input managers of a running game.
struct ReplayInGame : testsupport::HeadlessGame {
    static int32_t key(int32_t code) { return TovG::keys->getKey(code)->current; }
    static int32_t left() { return TovG::mouse->_leftButton->current; }
};

}  // namespace

TEST(FrameRecordTest, LinesAsReadAndAsTheReplayKeepsThem) {
    struct Case {
        const char* line;
        const char* record;
        bool kept;
    };
    const Case cases[] = {
        {"12k39:2m100,50,0,0", "12|39:2|100,50,0,0", true},
        {"7k37:1,38:1m", "7|37:1,38:1|-", true},
        {"40km3,4,1,0", "40|-|3,4,1,0", true},
        {"12km", "12|-|-", true},
        {"12k", "12|-|-", false},
        {"k39:2m", "0|39:2|-", true},
        {"12k39:2:7,40:1m1,2,3", "12|40:1|-", true},  // a pair with two colons; three mouse numbers
        {"12", "12|-|-", false},
        {"1234", "1234|-|-", true},                    // no "k": the frame only
        {"3k1:2m5,6,7,8,9", "3|1:2|5,6,7,8", true},    // numbers past the fourth are ignored
        {"3k1:2m5,6,7,8k9:9", "3|1:2|5,6,7,8", true},  // a second "k" ends the line
        {"3k1:2m5,6,7,8m9", "3|1:2|5,6,7,8", true},    // a second "m" too
        {"x5kz:ym,,,", "0|0:0|0,0,0,0", true},         // unreadable numbers are 0
        {" -4k0x10:+2m-1,-2,0x7fffffff,1", "-4|16:2|-1,-2,2147483647,1", true},
        {"99999999999k39:99999999999m", "1215752191|39:1215752191|-", true},  // wraps at 32 bits
        {"9k,,:,1:m", "9|0:0,1:0|-", true},  // empty parts are skipped, empty numbers 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        FrameRecord r;
        EXPECT_EQ(describe(*r.load(c.line)), c.record);
        TovReplay replay;
        replay.load(std::string("0\n") + c.line + "\n");
        EXPECT_EQ(replay.frameCount, c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_EQ(records(replay), std::vector<std::string>{c.record});
        }
    }
}

TEST(TovReplayTest, SavesTheExactTextAndReadsItBack) {
    TovReplay replay;
    EXPECT_EQ(replay.save(), std::nullopt);  // a new replay
    replay.create(-7);
    FrameRecord a, b;
    a.create(12.9,
             std::make_shared<std::vector<tovrina::system::replay::CodeValuePair>>(
                 std::vector<tovrina::system::replay::CodeValuePair>{{39, 2}}),
             std::make_shared<tovrina::system::replay::MouseRecord>(100, 50, 0, 0));
    b.create(40, nullptr, std::make_shared<tovrina::system::replay::MouseRecord>(3, 4, 1, 0));
    replay._frames->push_back(a);
    replay._frames->push_back(b);
    replay.frameCount = 2;
    const std::string text = "-7\n12k39:2m100,50,0,0\n40km3,4,1,0\n";
    EXPECT_EQ(replay.save(), text);

    TovReplay lf, crlf;
    lf.load(text);
    crlf.load("-7\r\n12k39:2m100,50,0,0\r\n\r\n7k37:1,38:1m\r\n40km3,4,1,0\r\n");
    EXPECT_EQ(lf.seed, -7);
    EXPECT_EQ(lf.save(), text);
    EXPECT_EQ(crlf.seed, -7);
    // The carriage return ends the last number; a mouse part of "\r" alone gives no mouse record;
    // the line of "\r" alone is skipped.
    EXPECT_EQ(records(crlf), (std::vector<std::string>{"12|39:2|100,50,0,0", "7|37:1,38:1|-", "40|-|3,4,1,0"}));

    TovReplay seedOnly;
    seedOnly.load("42\n");
    EXPECT_EQ(seedOnly.frameCount, 0);
    EXPECT_EQ(seedOnly.save(), std::nullopt);
    seedOnly.playNextFrame();
    EXPECT_TRUE(seedOnly.finished);
}

TEST(TovReplayTest, CapacityDoublesAndEveryRecordStays) {
    std::string text = "1\n";
    for (int i = 0; i < 400; ++i) text += std::to_string(i) + "k1:1m\n";
    TovReplay replay;
    replay.init();
    EXPECT_EQ(replay._capacity, 100);
    replay.load(text.substr(0, text.find("99k")));  // 99 records
    EXPECT_EQ(replay._capacity, 100);
    replay.load(text.substr(0, text.find("100k")));
    EXPECT_EQ(replay._capacity, 200);
    replay.load(text.substr(0, text.find("200k")));
    EXPECT_EQ(replay._capacity, 400);
    replay.load(text);
    EXPECT_EQ(replay.frameCount, 400);
    EXPECT_EQ(replay._capacity, 800);
    EXPECT_EQ(replay.save(), text);
}

TEST(TovReplayTest, AHugeTextLoadsRecordByRecord) {
    // A million records: any work per record that grows with the text would not finish.
    std::string text = "3\n";
    text.reserve(14'000'000);
    for (int i = 0; i < 1'000'000; ++i) text += std::to_string(i) + "k39:1m\n";
    TovReplay replay;
    replay.load(text);
    EXPECT_EQ(replay.frameCount, 1'000'000);
    EXPECT_EQ((*replay._frames)[999'999].frame, 999'999);
    // One line of a million key pairs, and one of a million separators.
    std::string wide = "0\n1k";
    for (int i = 0; i < 1'000'000; ++i) wide += "39:1,";
    wide += "m\n2k" + std::string(1'000'000, ':') + "m" + std::string(1'000'000, ',') + "\n";
    replay.load(wide);
    EXPECT_EQ((*replay._frames)[0].keys->size(), 1'000'000u);
    EXPECT_EQ(describe((*replay._frames)[1]), "2|-|0,0,0,0");
}

TEST(TovReplayTest, ATextPastTheLimitIsRefusedWhole) {
    TovReplay replay;
    replay.load("5\n1k39:1m\n");
    // A seed line, then one line of filler that reads as a record of frame 0.
    std::string text(TovReplay::MAX_TEXT_BYTES + 1, 'x');
    text[0] = '7';
    text[1] = '\n';
    try {
        replay.load(text);
        ADD_FAILURE() << "a text one byte past the limit was read";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(
            e.message(),
            "A replay text of 67108865 bytes is longer than the 67108864 bytes a replay reads; it was not loaded.");
    }
    EXPECT_EQ(replay.seed, 5);
    EXPECT_EQ(records(replay), std::vector<std::string>{"1|39:1|-"});

    text.pop_back();  // exactly at the limit: read
    replay.load(text);
    EXPECT_EQ(replay.seed, 7);
    EXPECT_EQ(records(replay), std::vector<std::string>{"0|-|-"});
}

TEST(TovReplayTest, ALoadedTextHoldsAboutTwiceItsSize) {
    // What recordings are made of: a key held, two keys, the mouse moving, both.
    const char* shapes[] = {"k39:1m\n", "k37:1,38:2m\n", "km120,64,0,0\n", "k90:2m-3,200,2,1\n"};
    std::string text = "1\n";
    for (int i = 0; i < 100'000; ++i) text += std::to_string(i) + shapes[i % 4];
    TovReplay replay;
    replay.load(text);
    ASSERT_EQ(replay.frameCount, 100'000);
    EXPECT_LE(replay._frames->bytesHeld(), 2 * text.size());
    EXPECT_EQ(replay.save(), text);
}

TEST_F(ReplayInGame, RecordsOnlyFramesWithInput) {
    TovReplay replay;
    replay.create(5);
    for (int i = 0; i < 10; ++i) {
        hb->step();
        replay.recordFrame();
    }
    EXPECT_EQ(replay.save(), std::nullopt);
    EXPECT_EQ(replay.frame, 10);

    hb->keyDown(39, 0);  // right arrow: just pressed, then pressed
    hb->step();
    replay.recordFrame();
    hb->step();
    replay.recordFrame();
    hb->keyUp(39, 0);
    hb->mouseMove(20, 40);  // window pixels: the logical screen is half the size
    hb->step();
    replay.recordFrame();
    hb->step();
    replay.recordFrame();  // nothing changed
    EXPECT_EQ(replay.save(), "5\n10k39:2m\n11k39:1m\n12km10,20,0,0\n");

    // Recording into a replay that was never created starts its list.
    TovReplay fresh;
    hb->keyDown(37, 0);
    hb->step();
    fresh.recordFrame();
    EXPECT_EQ(fresh.save(), "0\n0k37:2m\n");
}

TEST_F(ReplayInGame, PlaysBackFrameByFrameFromNoInput) {
    TovReplay replay;
    replay.load("0\n0k39:1m\n2k39:1,999:2,-5:1m7,8,2,-1\n");
    hb->keyDown(38, 0);  // a live key the playback releases
    hb->step();
    ASSERT_EQ(key(38), TovInputStatus::JUST_PRESSED);

    replay.playNextFrame();
    EXPECT_EQ(key(39), TovInputStatus::PRESSED);
    EXPECT_EQ(key(38), TovInputStatus::JUST_RELEASED);
    EXPECT_EQ(replay.frame, 1);
    replay.playNextFrame();  // no record for frame 1: everything released
    EXPECT_EQ(key(39), TovInputStatus::JUST_RELEASED);
    EXPECT_EQ(replay.frame, 2);
    replay.playNextFrame();  // unknown key codes are skipped; the mouse is placed
    EXPECT_EQ(key(39), TovInputStatus::PRESSED);
    EXPECT_EQ(left(), TovInputStatus::JUST_PRESSED);
    EXPECT_EQ(TovG::mouse->_globalScreenX, 7);
    EXPECT_EQ(TovG::mouse->_globalScreenY, 8);
    EXPECT_EQ(TovG::mouse->wheel, -1);
    EXPECT_FALSE(replay.finished);
    replay.playNextFrame();
    EXPECT_TRUE(replay.finished);
    EXPECT_EQ(replay.frame, 3);
    EXPECT_EQ(key(39), TovInputStatus::JUST_RELEASED);
    EXPECT_EQ(left(), TovInputStatus::RELEASED);
    replay.playNextFrame();
    EXPECT_EQ(replay.frame, 3);

    // Frame numbers that go back: the records before play, then playback waits for good.
    replay.load("0\n1k39:1m\n0k37:1m\n");
    for (int i = 0; i < 5; ++i) replay.playNextFrame();
    EXPECT_EQ(replay._marker, 1);
    EXPECT_FALSE(replay.finished);
    replay.rewind();
    EXPECT_EQ(replay.frame, 0);
    replay.playNextFrame();
    replay.playNextFrame();
    EXPECT_EQ(key(39), TovInputStatus::PRESSED);
}
