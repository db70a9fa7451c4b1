/*
 * Feeds a keyboard manager with hand-made key events and reads the outcome back through key
 * records, status lists, code queries and recordings. An event's key code is first corrected by
 * resolveCodes, and the result picks the record to change; a code without a record changes
 * nothing. Calls to update stand for game steps and age the records, so their place between the
 * events decides whether a key counts as just changed or merely held.
 */
#include <gtest/gtest.h>

#include "platform/events/KeyboardEvent.h"
#include "tovrina/input/keyboard/TovKey.h"
#include "tovrina/input/keyboard/TovKeyboard.h"

using platform::events::KeyboardEvent;
using tovrina::input::TovInputStatus;
using tovrina::input::keyboard::TovKey;
using tovrina::input::keyboard::TovKeyboard;

namespace {

KeyboardEvent keyEvent(const char* type, int32_t keyCode, uint32_t charCode = 0) {
    return KeyboardEvent(type, true, true, charCode, keyCode);
}
// The character takes part in the correction, so events for Z and X pass theirs: with 0, key code
// 90 would land on F11 instead of Z.
void down(TovKeyboard& k, int32_t code, uint32_t ch = 0) {
    auto e = keyEvent(KeyboardEvent::KEY_DOWN, code, ch);
    k.onKeyDown(e);
}
void up(TovKeyboard& k, int32_t code, uint32_t ch = 0) {
    auto e = keyEvent(KeyboardEvent::KEY_UP, code, ch);
    k.onKeyUp(e);
}

}  // namespace

TEST(TovKeyboard, OneRecordPerNamedKey) {
    TovKeyboard k;
    int records = 0;
    // The scan starts at ANY, which is -2, so the negative codes are covered too. The 93 hits are
    // the 94 mapped names less ANY, which has a code but no record.
    for (int32_t code = TovKey::ANY; code < 512; ++code) records += k.getKey(code) != nullptr;
    EXPECT_EQ(records, 93);
    EXPECT_EQ(k.getKey(TovKey::ANY), nullptr);
    EXPECT_EQ(k.getKey(TovKey::NONE), nullptr);
    EXPECT_EQ(k._nativeCorrection.size(), 45u);
}

TEST(TovKeyboard, CodeCorrectionTable) {
    TovKeyboard k;
    // The pair decides, not the key code alone: 233 becomes 192 with character 126 but 50 with
    // character 50, and 40 becomes 53 with character 53 but stays 40 with character 0.
    struct Case {
        uint32_t ch;
        int32_t key, want;
        // clang-format off
    } cases[] = {
        {0, 64, 45},    {0, 65, 35},     {0, 67, 34},     {0, 69, -1},    {0, 73, 33},    {0, 266, 46},
        {123, 222, 219}, {125, 187, 221}, {126, 233, 192}, {48, 224, 48},  {49, 38, 49},   {50, 233, 50},
        {51, 34, 51},   {52, 222, 52},   {53, 40, 53},    {54, 189, 54},  {55, 232, 55},  {56, 95, 56},
        {57, 231, 57},  {43, 75, 107},   {45, 77, 109},   {47, 79, 191},  {46, 78, 110},  {42, 74, 106},
        // Not in the table: the key code is kept (F12, letters with their character, the game's keys).
        {0, 123, 123},  {97, 65, 65},    {122, 90, 90},   {120, 88, 88},  {0, 115, 115},  {0, 37, 37},
        {0, 40, 40},    {48, 48, 48},    {48, 96, 96},    {45, 189, 189}, {61, 187, 187}, {45, 109, 109},
        {43, 107, 107},
    };
    // clang-format on
    for (auto& c : cases) EXPECT_EQ(k.resolveCodes(c.ch, c.key), c.want) << c.ch << "_" << c.key;
    // These 11 pairs, the 10 keypad digits below and the 24 changed pairs in the list above add up
    // to the 45 corrections counted in the previous test.
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(k.resolveCodes(0, 80 + i), 112 + i);     // "0_80".."0_90" -> F1..F11
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(k.resolveCodes(48 + i, 64 + i), 96 + i);  // keypad digits
    // Why letters must never arrive with character code 0: Z and X would become F11 and F9.
    EXPECT_EQ(k.resolveCodes(0, TovKey::Z), TovKey::F11);
    EXPECT_EQ(k.resolveCodes(0, TovKey::X), TovKey::F9);
}

TEST(TovKeyboard, EventsDriveRecordsAndListsAgree) {
    TovKeyboard k;
    down(k, TovKey::LEFT);
    k.update();
    EXPECT_TRUE(k.pressed->get_LEFT());
    EXPECT_TRUE(k.justPressed->get_LEFT());
    EXPECT_TRUE(k.pressed->check(37));
    EXPECT_TRUE(k.checkStatus(37, TovInputStatus::PRESSED));
    // ANY has no record, so the lists must work it out from the real keys: it follows LEFT here
    // and drops out of justPressed one update later.
    EXPECT_TRUE(k.justPressed->get_ANY());
    k.update();
    EXPECT_TRUE(k.pressed->get_LEFT());
    EXPECT_FALSE(k.justPressed->get_LEFT());
    EXPECT_FALSE(k.justPressed->get_ANY());
    EXPECT_TRUE(k.pressed->get_ANY());
    up(k, TovKey::LEFT);
    k.update();
    EXPECT_TRUE(k.justReleased->get_LEFT());
    EXPECT_TRUE(k.justReleased->get_ANY());
    EXPECT_FALSE(k.pressed->get_ANY());
    k.update();
    EXPECT_FALSE(k.justReleased->get_LEFT());

    // A corrected event lands on the corrected key; "0_69" and unnamed codes change nothing.
    down(k, 64, 0);
    EXPECT_TRUE(k.getKey(TovKey::INSERT)->get_justPressed());
    // Character 0 with key code 69 is corrected to -1, which has no record, so E stays up although
    // its own code was sent.
    down(k, 69, 0);
    down(k, 255, 0);
    EXPECT_FALSE(k.getKey(TovKey::E)->get_pressed());
    // Asking by code needs a record, so ANY is false here even for RELEASED, unlike get_ANY on the
    // lists.
    EXPECT_FALSE(k.checkStatus(TovKey::ANY, TovInputStatus::RELEASED));
    EXPECT_FALSE(k.checkStatus(255, TovInputStatus::RELEASED));
    EXPECT_FALSE(k.pressed->check(TovKey::ANY));
}

TEST(TovKeyboard, RepeatedKeyDownHidesJustPressed) {
    TovKeyboard k;
    down(k, TovKey::Z, 122);
    down(k, TovKey::Z, 122);
    k.update();
    EXPECT_TRUE(k.pressed->get_Z());
    EXPECT_FALSE(k.justPressed->get_Z());
}

TEST(TovKeyboard, FocusLossAndResetReleaseHeldKeys) {
    TovKeyboard k;
    down(k, TovKey::UP);
    k.update();
    // Losing focus acts as a key up for the held keys, so the game sees a normal release in the
    // next step and no key stays stuck.
    k.onFocusLost();
    k.update();
    EXPECT_TRUE(k.justReleased->get_UP());
    EXPECT_FALSE(k.justReleased->get_DOWN());  // a key that was up stays plainly released
    k.update();
    EXPECT_FALSE(k.justReleased->get_UP());
    down(k, TovKey::UP);  // still physically held: the next key down is a new press
    k.update();
    EXPECT_TRUE(k.justPressed->get_UP());
    k.onFocus();
    EXPECT_TRUE(k.pressed->get_UP());
    // Unlike reset on a single input, which goes silently to 0, this one lets a held key report
    // its release after the next update.
    k.reset();
    k.update();
    EXPECT_TRUE(k.justReleased->get_UP());
}

TEST(TovKeyboard, DisabledManagerStopsEventsButChangesNoRecord) {
    TovKeyboard k;
    k.preventDefaultKeys->push_back(TovKey::F4);
    k.preventDefaultKeys->push_back(255);  // no record: never stopped
    k.enabled = false;
    auto e = keyEvent(KeyboardEvent::KEY_DOWN, TovKey::F4);
    k.onKeyDown(e);
    // Stopping the event does not depend on enabled, but changing the record does. The code must
    // be in preventDefaultKeys and also have a record.
    EXPECT_TRUE(e.isImmediatePropagationStopped());
    EXPECT_FALSE(k.pressed->get_F4());
    auto other = keyEvent(KeyboardEvent::KEY_DOWN, 255);
    k.onKeyDown(other);
    EXPECT_FALSE(other.isImmediatePropagationStopped());
    k.updateKeyStates(TovKey::F4, true);  // does not test `enabled`
    EXPECT_TRUE(k.pressed->get_F4());
    k.enabled = true;
    auto unlisted = keyEvent(KeyboardEvent::KEY_DOWN, TovKey::A);
    k.onKeyDown(unlisted);
    EXPECT_FALSE(unlisted.isImmediatePropagationStopped());
}

TEST(TovKeyboard, QueriesOverListsOfCodes) {
    TovKeyboard k;
    const std::vector<int32_t> onlyAny{TovKey::ANY}, leftAndAny{TovKey::LEFT, TovKey::ANY};
    EXPECT_FALSE(k.checkKeyArrayState(nullptr, TovInputStatus::PRESSED));
    EXPECT_EQ(k.firstPressed(), -1);
    down(k, TovKey::LEFT);
    // In state queries ANY is looked up like other codes and finds no record, so it cannot match
    // even with LEFT down. In inKeyArray below it is a wildcard that accepts 12345.
    EXPECT_FALSE(k.anyPressed(&onlyAny));
    EXPECT_TRUE(k.anyPressed(&leftAndAny));
    EXPECT_TRUE(k.anyJustPressed(&leftAndAny));
    EXPECT_FALSE(k.anyJustReleased(&leftAndAny));
    EXPECT_EQ(k.firstPressed(), TovKey::LEFT);
    EXPECT_EQ(k.firstJustPressed(), TovKey::LEFT);
    EXPECT_EQ(k.firstJustReleased(), -1);
    auto isDown = k.getIsDown();
    ASSERT_EQ(isDown.size(), 1u);
    // The caller gets its own list, so clearing it leaves the manager's keys untouched.
    isDown.clear();
    EXPECT_EQ(k.getIsDown().size(), 1u);
    EXPECT_TRUE(TovKeyboard::inKeyArray(&onlyAny, 12345));
    EXPECT_FALSE(TovKeyboard::inKeyArray(nullptr, 37));
    EXPECT_TRUE(TovKeyboard::inKeyArray(&leftAndAny, 37));
}

TEST(TovKeyboard, RecordAndPlayback) {
    TovKeyboard k;
    // With no key pressed the result is null, not an empty list, so callers must test it before
    // reading.
    EXPECT_EQ(k.record(), nullptr);
    down(k, TovKey::LEFT);
    k.update();
    // The second update ages LEFT to 1, while Z, pressed afterwards, is still at 2. The recording
    // stores these values, so it can tell a held key from a new press.
    k.update();
    down(k, TovKey::Z, 122);
    down(k, TovKey::X, 120);
    up(k, TovKey::X, 120);  // just released: not recorded
    auto rec = k.record();
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->size(), 2u);
    EXPECT_EQ((*rec)[0].code, 90);  // the order of the records: letters before arrows
    EXPECT_EQ((*rec)[0].value, 2);
    EXPECT_EQ((*rec)[1].code, 37);
    EXPECT_EQ((*rec)[1].value, 1);

    TovKeyboard replay;
    replay.reset();
    // Playback puts the recorded values straight into the records, so the lists answer correctly
    // with no update in between.
    replay.playback(*rec);
    EXPECT_TRUE(replay.justPressed->get_Z());
    EXPECT_TRUE(replay.pressed->get_LEFT());
    EXPECT_FALSE(replay.pressed->get_X());
    replay.playback({{999, 2}});  // a code without a record is skipped
}

TEST(TovKeyboard, DestroyDropsTheRecords) {
    TovKeyboard k;
    // The records are gone after this, yet events, update, reset and record must still be
    // callable; queries then answer as if no key were down.
    k.destroy();
    EXPECT_EQ(k.getKey(TovKey::A), nullptr);
    down(k, TovKey::A);  // ignored, no crash
    k.update();
    k.reset();
    EXPECT_FALSE(k.pressed->get_A());
    EXPECT_FALSE(k.pressed->get_ANY());
    EXPECT_EQ(k.record(), nullptr);
}
