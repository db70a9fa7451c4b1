/*
 * Checks the tables that turn the raw button and axis numbers of each gamepad model into the
 * shared TovGamepadInputID values and back. Expected values stand in text tables and case arrays,
 * which loops compare with newly made mappings; direct checks cover what changes with a Wii
 * attachment. The text tables are read with ID::fromString, so a fault in the name lookup also
 * shows up in the table test. The same raw number can appear in the tables, the mirrored axes and
 * the stick definitions, so changing one usually means changing the others. No device, manager or
 * event is involved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tovrina/input/gamepad/TovGamepadInputID.h"
#include "tovrina/input/gamepad/id/LogitechID.h"
#include "tovrina/input/gamepad/id/MFiID.h"
#include "tovrina/input/gamepad/id/MayflashWiiRemoteID.h"
#include "tovrina/input/gamepad/id/OUYAID.h"
#include "tovrina/input/gamepad/id/PS4ID.h"
#include "tovrina/input/gamepad/id/PSVitaID.h"
#include "tovrina/input/gamepad/id/WiiRemoteID.h"
#include "tovrina/input/gamepad/id/XInputID.h"
#include "tovrina/input/gamepad/mappings/LogitechMapping.h"
#include "tovrina/input/gamepad/mappings/MFiMapping.h"
#include "tovrina/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "tovrina/input/gamepad/mappings/OUYAMapping.h"
#include "tovrina/input/gamepad/mappings/PS4Mapping.h"
#include "tovrina/input/gamepad/mappings/PSVitaMapping.h"
#include "tovrina/input/gamepad/mappings/WiiRemoteMapping.h"
#include "tovrina/input/gamepad/mappings/XInputMapping.h"

using namespace tovrina::input::gamepad;
using namespace tovrina::input::gamepad::mappings;
using ID = TovGamepadInputID;
using Attachment = TovGamepadAttachment;

// Ids run from -2 (ANY) to 41, with -1 left out as the value for no id. Names are matched without
// regard to case but are not trimmed, so "A " is unknown.
TEST(GamepadInputID, NamesAndValues) {
    EXPECT_EQ(ID::fromString("A"), 0);
    EXPECT_EQ(ID::fromString("a"), 0);
    EXPECT_EQ(ID::fromString("dpad_left"), 13);
    EXPECT_EQ(ID::fromString("aNy"), -2);
    // NONE gives the same -1 as a name that does not exist, so a caller cannot tell the two apart.
    for (const char* unknown : {"NONE", "", "EXTRA_4", "A "}) EXPECT_EQ(ID::fromString(unknown), -1) << unknown;
    EXPECT_EQ(ID::toString(-2), "ANY");
    EXPECT_EQ(ID::toString(21), "DPAD");
    EXPECT_EQ(ID::toString(41), "RIGHT_STICK_DIGITAL_LEFT");
    // The gap at -1 and the first value past either end have no name.
    for (int v : {-1, 42, -3}) EXPECT_EQ(ID::toString(v), std::nullopt) << v;
    // Going from number to name and back must give the same number, so no two ids can share a
    // name.
    for (int v = -2; v <= 41; ++v) {
        if (v == -1) continue;
        ASSERT_TRUE(ID::toString(v)) << v;
        EXPECT_EQ(ID::fromString(*ID::toString(v)), v);
    }
    // -2 to 41 is 44 numbers, less the skipped -1. The exact size also catches an extra entry that
    // the loop above would not visit.
    EXPECT_EQ(ID::fromStringMap().size(), 43u);
    EXPECT_EQ(ID::toStringMap().size(), 43u);
}

namespace {

// The translation tables of the mappings, one text per model and attachment: "NAME=raw" for a row whose
// raw id translates back to NAME, "NAME=raw>OTHER" when it translates to another id, "NAME=raw>" when
// it translates to nothing, "NAME=raw~" for an axis number (not looked up).
struct TableCase {
    // Put into the trace, so that a failure tells which model and attachment it belongs to.
    const char* label;
    // A pointer to a maker and not a finished mapping: the table can hold different classes, and
    // the mapping is built inside the test.
    std::shared_ptr<TovGamepadMapping> (*make)(std::optional<Attachment>);
    // Empty for models that are made without an attachment.
    std::optional<Attachment> attachment;
    // Rows are separated by blanks. The text is made of adjacent literals, so each literal but the
    // last must end in a blank, or two rows run together.
    const char* rows;
};

// Gives every mapping class the same function signature, so that make<M> fits the pointer in
// TableCase.
template <class M>
std::shared_ptr<TovGamepadMapping> make(std::optional<Attachment> a) {
    return TovGamepadMapping::create<M>(a);
}

// The number 2 stands for both button X and the left trigger's axis. The row marked ~ keeps the
// axis out of the reverse table, so getID(2) must give X. The fake trigger numbers 19 and 20 lead
// back to the real trigger ids, while the stick directions 21 to 28 can be asked for by name but
// lead back to nothing.
const char* const XINPUT =
    "A=0 B=1 X=2 Y=3 LEFT_SHOULDER=4 RIGHT_SHOULDER=5 BACK=6 START=7 LEFT_STICK_CLICK=8 RIGHT_STICK_CLICK=9 "
    "GUIDE=10 DPAD_UP=11 DPAD_DOWN=12 DPAD_LEFT=13 DPAD_RIGHT=14 LEFT_TRIGGER=2~ RIGHT_TRIGGER=5~ "
    "LEFT_TRIGGER_FAKE=19>LEFT_TRIGGER RIGHT_TRIGGER_FAKE=20>RIGHT_TRIGGER "
    "LEFT_STICK_DIGITAL_UP=21> LEFT_STICK_DIGITAL_RIGHT=24> LEFT_STICK_DIGITAL_DOWN=22> LEFT_STICK_DIGITAL_LEFT=23> "
    "RIGHT_STICK_DIGITAL_UP=25> RIGHT_STICK_DIGITAL_RIGHT=28> RIGHT_STICK_DIGITAL_DOWN=26> "
    "RIGHT_STICK_DIGITAL_LEFT=27>";

// One entry per model, and one per attachment for the two Wii mappings. An id left out of a text
// is a claim too: the test then expects -1 for it, so a new button in a mapping needs a row here.
// Some rows look like mistakes but are not: both PSVita sticks use the directions 21 to 24, the
// Logitech GUIDE is -5, and the extra buttons of the Mayflash classic controller are -1, the same
// answer as for an id without a row.
const TableCase TABLES[] = {
    {"XInput", make<XInputMapping>, std::nullopt, XINPUT},
    {"PSVita", make<PSVitaMapping>, std::nullopt,
     "A=6 B=7 X=8 Y=9 LEFT_SHOULDER=15 RIGHT_SHOULDER=16 BACK=10 START=12 DPAD_UP=17 DPAD_DOWN=18 DPAD_LEFT=19 "
     "DPAD_RIGHT=20 LEFT_STICK_DIGITAL_UP=21> LEFT_STICK_DIGITAL_RIGHT=24> LEFT_STICK_DIGITAL_DOWN=22> "
     "LEFT_STICK_DIGITAL_LEFT=23> RIGHT_STICK_DIGITAL_UP=21> RIGHT_STICK_DIGITAL_RIGHT=24> "
     "RIGHT_STICK_DIGITAL_DOWN=22> RIGHT_STICK_DIGITAL_LEFT=23>"},
    {"PS4", make<PS4Mapping>, std::nullopt,
     "A=1 B=2 X=0 Y=3 LEFT_SHOULDER=4 RIGHT_SHOULDER=5 BACK=8 START=9 LEFT_STICK_CLICK=10 RIGHT_STICK_CLICK=11 "
     "GUIDE=12 DPAD_UP=18 DPAD_DOWN=17 DPAD_LEFT=15 DPAD_RIGHT=16 LEFT_TRIGGER=3~ RIGHT_TRIGGER=4~ "
     "LEFT_TRIGGER_FAKE=25> RIGHT_TRIGGER_FAKE=26> LEFT_STICK_DIGITAL_UP=27> LEFT_STICK_DIGITAL_RIGHT=30> "
     "LEFT_STICK_DIGITAL_DOWN=28> LEFT_STICK_DIGITAL_LEFT=29> RIGHT_STICK_DIGITAL_UP=31> "
     "RIGHT_STICK_DIGITAL_RIGHT=34> RIGHT_STICK_DIGITAL_DOWN=32> RIGHT_STICK_DIGITAL_LEFT=33>"},
    {"OUYA", make<OUYAMapping>, std::nullopt,
     "A=0 B=1 X=3 Y=4 LEFT_SHOULDER=6 RIGHT_SHOULDER=7 LEFT_STICK_CLICK=10 RIGHT_STICK_CLICK=11 GUIDE=2 "
     "DPAD_UP=16 DPAD_DOWN=15 DPAD_LEFT=13 DPAD_RIGHT=14 LEFT_TRIGGER=8 RIGHT_TRIGGER=9 "
     "LEFT_STICK_DIGITAL_UP=23> LEFT_STICK_DIGITAL_RIGHT=26> LEFT_STICK_DIGITAL_DOWN=24> "
     "LEFT_STICK_DIGITAL_LEFT=25> RIGHT_STICK_DIGITAL_UP=27> RIGHT_STICK_DIGITAL_RIGHT=30> "
     "RIGHT_STICK_DIGITAL_DOWN=28> RIGHT_STICK_DIGITAL_LEFT=29>"},
    {"MFi", make<MFiMapping>, std::nullopt,
     "A=6 B=7 X=8 Y=9 LEFT_SHOULDER=15 RIGHT_SHOULDER=16 BACK=10 START=12 LEFT_STICK_CLICK=13 "
     "RIGHT_STICK_CLICK=14 GUIDE=11 DPAD_UP=17 DPAD_DOWN=18 DPAD_LEFT=19 DPAD_RIGHT=20 LEFT_TRIGGER=4~ "
     "RIGHT_TRIGGER=5~ LEFT_TRIGGER_FAKE=4> RIGHT_TRIGGER_FAKE=5> LEFT_STICK_DIGITAL_UP=21> "
     "LEFT_STICK_DIGITAL_RIGHT=24> LEFT_STICK_DIGITAL_DOWN=22> LEFT_STICK_DIGITAL_LEFT=23> "
     "RIGHT_STICK_DIGITAL_UP=25> RIGHT_STICK_DIGITAL_RIGHT=28> RIGHT_STICK_DIGITAL_DOWN=26> "
     "RIGHT_STICK_DIGITAL_LEFT=27>"},
    {"Logitech", make<LogitechMapping>, std::nullopt,
     "A=1 B=2 X=0 Y=3 LEFT_SHOULDER=4 RIGHT_SHOULDER=5 BACK=8 START=9 LEFT_STICK_CLICK=10 RIGHT_STICK_CLICK=11 "
     "GUIDE=-5 DPAD_UP=16 DPAD_DOWN=17 DPAD_LEFT=18 DPAD_RIGHT=19 LEFT_TRIGGER=6 RIGHT_TRIGGER=7 "
     "LEFT_TRIGGER_FAKE=6>LEFT_TRIGGER RIGHT_TRIGGER_FAKE=7>RIGHT_TRIGGER LEFT_STICK_DIGITAL_UP=24> "
     "LEFT_STICK_DIGITAL_RIGHT=27> LEFT_STICK_DIGITAL_DOWN=25> LEFT_STICK_DIGITAL_LEFT=26> "
     "RIGHT_STICK_DIGITAL_UP=28> RIGHT_STICK_DIGITAL_RIGHT=31> RIGHT_STICK_DIGITAL_DOWN=29> "
     "RIGHT_STICK_DIGITAL_LEFT=30>"},
    {"Wii alone", make<WiiRemoteMapping>, Attachment::NONE,
     "A=2 B=3 X=0 Y=1 BACK=5 START=4 GUIDE=6 DPAD_UP=14 DPAD_DOWN=15 DPAD_LEFT=16 DPAD_RIGHT=17 TILT_PITCH=2~ "
     "TILT_ROLL=3~"},
    {"Wii nunchuk", make<WiiRemoteMapping>, Attachment::WII_NUNCHUCK,
     "A=0 B=1 X=4 Y=5 LEFT_SHOULDER=2 BACK=7 START=6 GUIDE=8 DPAD_UP=29 DPAD_DOWN=28 DPAD_LEFT=30 DPAD_RIGHT=31 "
     "LEFT_TRIGGER=3 TILT_PITCH=3~ TILT_ROLL=2~ LEFT_STICK_DIGITAL_UP=32> LEFT_STICK_DIGITAL_RIGHT=35> "
     "LEFT_STICK_DIGITAL_DOWN=33> LEFT_STICK_DIGITAL_LEFT=34>"},
    {"Wii classic", make<WiiRemoteMapping>, Attachment::WII_CLASSIC_CONTROLLER,
     "A=1 B=0 X=2 Y=3 LEFT_SHOULDER=6 RIGHT_SHOULDER=7 BACK=9 START=8 GUIDE=10 DPAD_UP=25 DPAD_DOWN=24 "
     "DPAD_LEFT=26 DPAD_RIGHT=27 LEFT_TRIGGER=4 RIGHT_TRIGGER=5 EXTRA_0=11 EXTRA_1=12 LEFT_STICK_DIGITAL_UP=32> "
     "LEFT_STICK_DIGITAL_RIGHT=35> LEFT_STICK_DIGITAL_DOWN=33> LEFT_STICK_DIGITAL_LEFT=34> "
     "RIGHT_STICK_DIGITAL_UP=36> RIGHT_STICK_DIGITAL_RIGHT=39> RIGHT_STICK_DIGITAL_DOWN=37> "
     "RIGHT_STICK_DIGITAL_LEFT=38>"},
    {"Mayflash alone", make<MayflashWiiRemoteMapping>, Attachment::NONE,
     "A=2 B=3 X=0 Y=1 BACK=4 START=5 GUIDE=11 DPAD_UP=22 DPAD_DOWN=23 DPAD_LEFT=24 DPAD_RIGHT=25"},
    {"Mayflash nunchuk", make<MayflashWiiRemoteMapping>, Attachment::WII_NUNCHUCK,
     "A=2 B=3 X=0 Y=1 LEFT_SHOULDER=7 BACK=4 START=5 GUIDE=11 DPAD_UP=13 DPAD_DOWN=12 DPAD_LEFT=14 DPAD_RIGHT=15 "
     "LEFT_TRIGGER=6 POINTER_X=2~ POINTER_Y=3~ LEFT_STICK_DIGITAL_UP=26> LEFT_STICK_DIGITAL_RIGHT=29> "
     "LEFT_STICK_DIGITAL_DOWN=27> LEFT_STICK_DIGITAL_LEFT=28>"},
    {"Mayflash classic", make<MayflashWiiRemoteMapping>, Attachment::WII_CLASSIC_CONTROLLER,
     "A=2 B=3 X=0 Y=1 LEFT_SHOULDER=6 RIGHT_SHOULDER=7 BACK=8 START=9 GUIDE=11 DPAD_UP=13 DPAD_DOWN=12 "
     "DPAD_LEFT=14 DPAD_RIGHT=15 LEFT_TRIGGER=4 RIGHT_TRIGGER=5 EXTRA_0=-1> EXTRA_1=-1> "
     "LEFT_STICK_DIGITAL_UP=26> LEFT_STICK_DIGITAL_RIGHT=29> LEFT_STICK_DIGITAL_DOWN=27> "
     "LEFT_STICK_DIGITAL_LEFT=28> RIGHT_STICK_DIGITAL_UP=30> RIGHT_STICK_DIGITAL_RIGHT=33> "
     "RIGHT_STICK_DIGITAL_DOWN=31> RIGHT_STICK_DIGITAL_LEFT=32>"},
};

}  // namespace

// Every row of every table: getRawID gives the row's raw id, getID gives the row's id back where the
// table says so, every id without a row gives -1, and getID names no raw id beyond the table's.
TEST(GamepadMapping, EveryModelTranslatesExactlyItsTable) {
    for (const auto& tc : TABLES) {
        SCOPED_TRACE(tc.label);
        auto m = tc.make(tc.attachment);
        // Two records are filled from the rows: the ids that have a raw number, for the forward
        // check, and the id expected for each raw number, for the reverse one.
        std::set<int> listed;
        std::map<int, int> idOfRaw;
        std::istringstream in(tc.rows);
        std::string row;
        while (in >> row) {
            auto eq = row.find('=');
            int id = ID::fromString(row.substr(0, eq));
            // Stops at a misspelt name, which would otherwise be tested as id -1.
            ASSERT_NE(id, -1) << row;
            // stoi reports how many characters the number took, a minus sign included, and the
            // mark starts right behind them. In "LEFT_TRIGGER_FAKE=19>LEFT_TRIGGER" the equals
            // sign is at 17 and end is 2, so the tail starts at 20 and is ">LEFT_TRIGGER".
            size_t end = 0;
            int raw = std::stoi(row.substr(eq + 1), &end);
            std::string tail = row.substr(eq + 1 + end);
            listed.insert(id);
            EXPECT_EQ(m->getRawID(id), raw) << row;
            // Rows ending in a bare > or in ~ add nothing, so their number must give -1 unless
            // another row claims it. emplace keeps the first entry for a number; Logitech lists 6
            // and 7 twice, both times with the same id.
            if (tail.empty()) idOfRaw.emplace(raw, id);
            else if (tail[0] == '>' && tail.size() > 1) idOfRaw.emplace(raw, ID::fromString(tail.substr(1)));
        }
        // The range takes in ANY and NONE, which have no row and so must have no raw number.
        for (int id = -2; id <= 41; ++id) {
            if (!listed.count(id)) {
                EXPECT_EQ(m->getRawID(id), -1) << "id " << id;
            }
        }
        // Raw numbers in the tables lie between -5 and 39, so this range covers them all and
        // leaves room on both sides to find entries too many.
        for (int raw = -10; raw <= 60; ++raw) {
            auto it = idOfRaw.find(raw);
            EXPECT_EQ(m->getID(raw), it == idOfRaw.end() ? -1 : it->second) << "raw " << raw;
        }
    }
}

// Some axes also act as buttons, and axisIndexToRawID gives the raw number of that button. For
// XInput the trigger axes 2 and 5 give 19 and 20, the fake trigger numbers in the table above.
TEST(GamepadMapping, MirroredAxesPerModel) {
    struct Case {
        const char* label;
        std::shared_ptr<TovGamepadMapping> m;
        std::vector<int> mirrors;  // axisIndexToRawID of axes 0, 1, ...
    };
    // Many models return an axis without a mirror unchanged, while the base and PSVita give -1.
    // OUYA shows both kinds in one list: axes 2 to 10 come back as they are, but 11 and 14, the
    // right stick, become 21 and 22. The lists differ in length because just the axes listed are
    // checked.
    const Case cases[] = {
        {"base", TovGamepadMapping::create(), {-1, -1, -1, -1, -1, -1}},
        {"XInput", TovGamepadMapping::create<XInputMapping>(), {15, 16, 19, 17, 18, 20, 6}},
        {"PS4", TovGamepadMapping::create<PS4Mapping>(), {21, 22, 23, 25, 26, 24, 6}},
        {"OUYA", TovGamepadMapping::create<OUYAMapping>(), {19, 20, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 12, 13, 22}},
        {"Logitech", TovGamepadMapping::create<LogitechMapping>(), {20, 21, 22, 23, 4}},
        {"MFi", TovGamepadMapping::create<MFiMapping>(), {0, 1, 2, 3, 4, 5}},
        {"PSVita", TovGamepadMapping::create<PSVitaMapping>(), {-1, -1, -1, -1, -1}},
        // A Wii mapping made without an attachment has no sticks yet.
        {"Wii unset", TovGamepadMapping::create<WiiRemoteMapping>(), {0, 1, 2, 3, -1, 5}},
        {"Wii alone", TovGamepadMapping::create<WiiRemoteMapping>(Attachment::NONE), {18, 19, 2, 3, -1, 5}},
        {"Wii nunchuk", TovGamepadMapping::create<WiiRemoteMapping>(Attachment::WII_NUNCHUCK), {20, 21, 2, 3, -1}},
        {"Wii classic",
         TovGamepadMapping::create<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER),
         {20, 21, 22, 23, 4, 5}},
        {"Mayflash alone", TovGamepadMapping::create<MayflashWiiRemoteMapping>(Attachment::NONE), {16, 17, 2, 3, 4}},
        {"Mayflash nunchuk",
         TovGamepadMapping::create<MayflashWiiRemoteMapping>(Attachment::WII_NUNCHUCK),
         {18, 19, 2, 3}},
        {"Mayflash classic",
         TovGamepadMapping::create<MayflashWiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER),
         {18, 19, 20, 21, 4}},
    };
    for (const auto& c : cases)
        for (size_t i = 0; i < c.mirrors.size(); ++i)
            EXPECT_EQ(c.m->axisIndexToRawID(static_cast<int>(i)), c.mirrors[i]) << c.label << " axis " << i;
}

// One mapping object is switched from attachment to attachment, so the checks also show that
// nothing of the previous attachment stays behind. The order matters, since each block tests the
// state set by the call before it.
TEST(GamepadMapping, WiiAttachmentChangesSticksMotionAndFakeAxes) {
    auto wii = TovGamepadMapping::create<WiiRemoteMapping>();
    EXPECT_EQ(wii->attachment, Attachment::NONE);
    // A mapping made without an attachment already reports NONE but has no stick until
    // set_attachment is called.
    EXPECT_EQ(wii->leftStick, nullptr);
    EXPECT_TRUE(wii->supportsMotion);
    EXPECT_FALSE(wii->supportsPointer);
    EXPECT_TRUE(wii->isAxisForMotion(2));
    EXPECT_TRUE(wii->isAxisFlipped(4));
    EXPECT_EQ(wii->getAnalogStick(ID::RIGHT_ANALOG_STICK), nullptr);

    // The value is the same as before, yet the call must still choose the stick. A setter that
    // returned early on an equal value would leave leftStick null.
    wii->set_attachment(Attachment::NONE);
    EXPECT_EQ(wii->leftStick, &id::WiiRemoteID::REMOTE_DPAD);

    // The nunchuk brings a left stick on axes 0 and 1, while 2 and 3 go on carrying motion.
    wii->set_attachment(Attachment::WII_NUNCHUCK);
    EXPECT_EQ(wii->getAnalogStick(ID::LEFT_ANALOG_STICK), &id::WiiRemoteID::LEFT_ANALOG_STICK);
    EXPECT_EQ(wii->rightStick, nullptr);
    EXPECT_TRUE(wii->isAxisForMotion(2));
    EXPECT_TRUE(wii->isAxisForMotion(3));
    EXPECT_FALSE(wii->isAxisForMotion(0));
    // Here the trigger is a button, and the answer is its raw number, 3 as in the nunchuk table;
    // -1 means there is no such button to stand in for an axis.
    EXPECT_EQ(wii->checkForFakeAxis(ID::LEFT_TRIGGER), 3);

    // The classic controller's right stick uses axes 2 and 3, so they must stop counting as
    // motion, or stick movement would be taken for tilt.
    wii->set_attachment(Attachment::WII_CLASSIC_CONTROLLER);
    EXPECT_EQ(wii->rightStick, &id::WiiRemoteID::RIGHT_ANALOG_STICK);
    EXPECT_FALSE(wii->isAxisForMotion(2));
    EXPECT_FALSE(wii->isAxisForMotion(3));
    EXPECT_EQ(wii->checkForFakeAxis(ID::LEFT_TRIGGER), -1);
    EXPECT_TRUE(wii->isAxisFlipped(4));

    // The same controller through the Mayflash adapter differs: both triggers are reported as fake
    // axes, where the plain Wii mapping gives -1 for the left one, and axis 4 is not flipped.
    auto mayflash = TovGamepadMapping::create<MayflashWiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER);
    EXPECT_TRUE(mayflash->supportsPointer);
    EXPECT_FALSE(mayflash->supportsMotion);
    EXPECT_EQ(mayflash->checkForFakeAxis(ID::LEFT_TRIGGER), 4);
    EXPECT_EQ(mayflash->checkForFakeAxis(ID::RIGHT_TRIGGER), 5);
    EXPECT_FALSE(mayflash->isAxisFlipped(4));
    mayflash->set_attachment(Attachment::WII_NUNCHUCK);
    // The nunchuk has one trigger, so the left one moves from 4 to 6 and the right one is gone.
    EXPECT_EQ(mayflash->checkForFakeAxis(ID::LEFT_TRIGGER), 6);
    EXPECT_EQ(mayflash->checkForFakeAxis(ID::RIGHT_TRIGGER), -1);
    // The six table operations answer per attachment whatever the current one.
    EXPECT_EQ(mayflash->getRawClassicController(ID::GUIDE), 11);
    // The nunchuk is attached, and its table has no id for 22; the answer comes from the table for
    // the remote alone.
    EXPECT_EQ(mayflash->getIDDefault(22), ID::DPAD_UP);
    // The classic controller is the current attachment, where this trigger is 4, but the nunchuk
    // table is asked and says 3.
    EXPECT_EQ(wii->getRawNunchuk(ID::LEFT_TRIGGER), 3);
    EXPECT_EQ(wii->getIDClassicController(1), ID::A);
}

// The PSVita flips the vertical axes of both sticks, 1 and 3, and leaves the horizontal axis 0
// alone.
TEST(GamepadMapping, FlipsSticksAndTheBase) {
    auto vita = TovGamepadMapping::create<PSVitaMapping>();
    EXPECT_TRUE(vita->isAxisFlipped(1));
    EXPECT_TRUE(vita->isAxisFlipped(3));
    EXPECT_FALSE(vita->isAxisFlipped(0));
    auto xinput = TovGamepadMapping::create<XInputMapping>();
    EXPECT_EQ(xinput->getAnalogStick(ID::LEFT_ANALOG_STICK), &id::XInputID::LEFT_ANALOG_STICK);
    // The D-pad is a group of buttons in this mapping, so asking for it as a stick gives null.
    EXPECT_EQ(xinput->getAnalogStick(ID::DPAD), nullptr);
    // A stick has two axes and four directions, so no single raw number stands for it; it has to
    // be fetched with getAnalogStick.
    EXPECT_EQ(xinput->getRawID(ID::LEFT_ANALOG_STICK), -1);
    EXPECT_FALSE(xinput->isAxisFlipped(1));
    // Made without a model, the mapping knows no button, trigger or special axis and gives the
    // neutral answer to each question below.
    auto base = TovGamepadMapping::create();
    EXPECT_EQ(base->getID(0), ID::NONE);
    EXPECT_EQ(base->getRawID(ID::A), -1);
    EXPECT_EQ(base->checkForFakeAxis(ID::LEFT_TRIGGER), -1);
    EXPECT_FALSE(base->isAxisForMotion(2));
    EXPECT_FALSE(base->isAxisFlipped(1));
}

// Compares the stick definitions field by field, since the mappings hand out pointers to these
// shared objects.
TEST(GamepadIds, SticksOfTheModels) {
    struct Case {
        const char* label;
        // A reference, so the case looks at the shared definition itself and not at a copy.
        const TovGamepadAnalogStick& s;
        // x and y are axis numbers; the other four are raw button numbers for the directions.
        int x, y, up, down, left, right;
        double threshold;
        TovAnalogToDigitalMode mode;
    };
    using M = TovAnalogToDigitalMode;
    // The directions must agree with the STICK_DIGITAL rows in TABLES: the right PS4 stick has 31
    // to 34 in both places. The two D-pad entries are ONLY_DIGITAL, and their directions are the
    // D-pad buttons of the remote alone, 14 to 17 for the Wii and 22 to 25 for Mayflash, so those
    // axes act as D-pad presses.
    const Case cases[] = {
        {"XInput L", id::XInputID::LEFT_ANALOG_STICK, 0, 1, 21, 22, 23, 24, 0.5, M::BOTH},
        {"XInput R", id::XInputID::RIGHT_ANALOG_STICK, 3, 4, 25, 26, 27, 28, 0.5, M::BOTH},
        {"Wii D-pad", id::WiiRemoteID::REMOTE_DPAD, 0, 1, 14, 15, 16, 17, 0.5, M::ONLY_DIGITAL},
        {"Wii L", id::WiiRemoteID::LEFT_ANALOG_STICK, 0, 1, 32, 33, 34, 35, 0.5, M::BOTH},
        {"Wii R", id::WiiRemoteID::RIGHT_ANALOG_STICK, 2, 3, 36, 37, 38, 39, 0.5, M::BOTH},
        {"Vita L", id::PSVitaID::LEFT_ANALOG_STICK, 0, 1, 21, 22, 23, 24, 0.5, M::BOTH},
        {"Vita R", id::PSVitaID::RIGHT_ANALOG_STICK, 2, 3, 21, 22, 23, 24, 0.5, M::BOTH},
        {"PS4 L", id::PS4ID::LEFT_ANALOG_STICK, 0, 1, 27, 28, 29, 30, 0.5, M::BOTH},
        {"PS4 R", id::PS4ID::RIGHT_ANALOG_STICK, 2, 5, 31, 32, 33, 34, 0.5, M::BOTH},
        {"OUYA L", id::OUYAID::LEFT_ANALOG_STICK, 0, 1, 23, 24, 25, 26, 0.5, M::BOTH},
        {"OUYA R", id::OUYAID::RIGHT_ANALOG_STICK, 11, 14, 27, 28, 29, 30, 0.5, M::BOTH},
        {"Mayflash D-pad", id::MayflashWiiRemoteID::REMOTE_DPAD, 0, 1, 22, 23, 24, 25, 0.5, M::ONLY_DIGITAL},
        {"Mayflash L", id::MayflashWiiRemoteID::LEFT_ANALOG_STICK, 0, 1, 26, 27, 28, 29, 0.5, M::BOTH},
        {"Mayflash R", id::MayflashWiiRemoteID::RIGHT_ANALOG_STICK, 2, 3, 30, 31, 32, 33, 0.5, M::BOTH},
        {"MFi L", id::MFiID::LEFT_ANALOG_STICK, 0, 1, 21, 22, 23, 24, 0.5, M::BOTH},
        {"MFi R", id::MFiID::RIGHT_ANALOG_STICK, 2, 3, 25, 26, 27, 28, 0.5, M::BOTH},
        {"Logitech L", id::LogitechID::LEFT_ANALOG_STICK, 0, 1, 24, 25, 26, 27, 0.5, M::BOTH},
        {"Logitech R", id::LogitechID::RIGHT_ANALOG_STICK, 2, 3, 28, 29, 30, 31, 0.5, M::BOTH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.s.x, c.x);
        EXPECT_EQ(c.s.y, c.y);
        EXPECT_EQ(c.s.rawUp, c.up);
        EXPECT_EQ(c.s.rawDown, c.down);
        EXPECT_EQ(c.s.rawLeft, c.left);
        EXPECT_EQ(c.s.rawRight, c.right);
        // Exact comparison of doubles works here because 0.5 has an exact binary form.
        EXPECT_EQ(c.s.digitalThreshold, c.threshold);
        EXPECT_EQ(c.s.mode, c.mode);
    }
    // Particular raw ids: a button and an axis may share a number; -5 and -1 name no list position.
    EXPECT_EQ(id::XInputID::X, id::XInputID::LEFT_TRIGGER);
    EXPECT_EQ(id::LogitechID::LOGITECH, -5);
    EXPECT_EQ(id::MayflashWiiRemoteID::CLASSIC_ONE, -1);
    EXPECT_EQ(id::WiiRemoteID::REMOTE_NULL_AXIS, 4);
    EXPECT_EQ(id::WiiRemoteID::NUNCHUK_TILT_PITCH, 3);
    // The defaults of a definition made without settings.
    TovGamepadAnalogStick plain(7, 8);
    // With axis numbers alone, the directions have no raw button, which -1 stands for.
    EXPECT_EQ(plain.rawUp, -1);
    EXPECT_EQ(plain.digitalThreshold, 0.5);
    EXPECT_EQ(plain.mode, M::BOTH);
    // The text is compared whole, so the order of the fields, the separators and the name of the
    // mode are all fixed by it.
    EXPECT_EQ(
        plain.toString(),
        "(x: 7 | y: 8 | rawUp: -1 | rawDown: -1 | rawLeft: -1 | rawRight: -1 | digitalThreshold: 0.5 | mode: BOTH)");
}
