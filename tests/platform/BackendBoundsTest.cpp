// Numbers from outside reach the stage through the backends bounded: sizes, pointer positions,
// joystick devices and ids, clock steps and audio rates. Hostile values give the documented fallback,
// never an exception, a huge allocation or undefined arithmetic (the sanitizer build runs these too).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessAudio.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/JoystickTranslator.h"
#include "platform/backend/sdl/MouseTranslation.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/Audio.h"
#include "platform/media/AudioData.h"
#include "platform/media/Sound.h"

using platform::Lib;
using platform::Picture;
using platform::backend::headless::HeadlessAudio;
using platform::backend::headless::HeadlessBackend;
using platform::display::Stage;
using platform::events::JoystickEvent;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kMax = Stage::kMaxSide;

class BackendBoundsTest : public ::testing::Test {
protected:
    HeadlessBackend* hb = nullptr;
    void SetUp() override {
        hb = HeadlessBackend::install();
        Lib::create([] {}, 480, 512, 60.0, 0, 156, "t");
        // Something to draw, reaching past any stage, so the compositor works at every size.
        auto box = std::make_shared<platform::display::Sprite>();
        box->graphics.beginFill(0xFF0000, 1.0);
        box->graphics.drawRect(-10, -10, 1e6, 1e6);
        box->graphics.endFill();
        Lib::current()->addChild(box);
    }
    void TearDown() override {
        Lib::shutdown();
        platform::media::Audio::shutdown();
    }
    void expectPictureWithinLimits() {
        const Picture& p = hb->picture();
        EXPECT_LE(p.width, Picture::kMaxSide);
        EXPECT_LE(p.height, Picture::kMaxSide);
        EXPECT_LE(int64_t{p.width} * p.height, Picture::kMaxPixels);
        EXPECT_EQ(p.pixels.size(), static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    }
};

}  // namespace

// Window sizes are clamped to 0..kMaxSide a side, whatever reports them; the picture then follows its
// own limits.
TEST_F(BackendBoundsTest, WindowSizesAreClampedToTheLargestSide) {
    struct Case {
        int w, h, stageW, stageH;
    } cases[] = {
        {INT_MAX, 1, kMax, 1}, {INT_MAX, INT_MAX, kMax, kMax}, {1, INT_MAX, 1, kMax},  {INT_MIN, INT_MIN, 0, 0},
        {-1, 5, 0, 5},         {kMax + 1, kMax, kMax, kMax},   {kMax, 300, kMax, 300}, {640, 480, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        hb->resize(c.w, c.h);
        hb->step();
        EXPECT_EQ(Lib::stage()->get_stageWidth(), c.stageW);
        EXPECT_EQ(Lib::stage()->get_stageHeight(), c.stageH);
        expectPictureWithinLimits();
        EXPECT_EQ(hb->pixel(c.stageW - 1, c.stageH - 1), c.stageW > 0 && c.stageH > 0 ? 0xFFFF0000u : 0u);
        EXPECT_EQ(hb->pixel(INT_MAX, INT_MIN), 0u);
    }
    // The game's own requests and the full-screen size take the same bounds.
    Lib::stage()->resize(INT_MAX, INT_MAX);
    EXPECT_EQ(Lib::stage()->get_stageWidth(), kMax);
    hb->setScreenSize(INT_MIN, INT_MAX);
    Lib::stage()->set_displayState(platform::display::StageDisplayState::FULL_SCREEN);
    hb->step();
    EXPECT_EQ(Lib::stage()->get_stageWidth(), 0);
    EXPECT_EQ(Lib::stage()->get_stageHeight(), kMax);
    EXPECT_EQ(Stage(INT_MAX, INT_MIN).get_stageWidth(), kMax);
}

// Positions are clamped to ±kMaxSide; an event at a position that is not a number is dropped, as is a
// button other than left, middle and right.
TEST_F(BackendBoundsTest, PointerPositionsAreClampedAndNaNDropsTheEvent) {
    std::vector<std::string> seen;
    for (const char* type : {"mouseMove", "mouseDown", "mouseUp"})
        Lib::stage()->addEventListener(type, [&](platform::events::Event& e) { seen.push_back(e.get_type()); });
    struct Case {
        double x, y;
        bool delivered;
        double stageX, stageY;
    } cases[] = {
        {kInf, -kInf, true, kMax, -kMax}, {1e300, -1e300, true, kMax, -kMax}, {-kMax - 0.5, 7, true, -kMax, 7},
        {12.5, 3, true, 12.5, 3},         {kNaN, 3, false, 12.5, 3},          {4, kNaN, false, 12.5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        seen.clear();
        hb->mouseMove(c.x, c.y);
        hb->mouseButton(0, true, c.x, c.y);
        hb->mouseButton(0, false, c.x, c.y);
        hb->mouseButton(INT_MAX, true, 1, 1);
        hb->mouseButton(-1, true, 1, 1);
        hb->step();
        EXPECT_EQ(seen.size(), c.delivered ? 3u : 0u);
        EXPECT_EQ(Lib::stage()->get_mouseX(), c.stageX);
        EXPECT_EQ(Lib::stage()->get_mouseY(), c.stageY);
    }
}

// Devices below MAX_DEVICES, ids 0..MAX_ID and at most MAX_AXES axis values are delivered; anything
// else is dropped before it reaches the stage, so nothing keyed by them can grow without bound.
TEST_F(BackendBoundsTest, JoystickEventsOutsideTheBoundsAreDropped) {
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (const char* type : {JoystickEvent::BUTTON_DOWN, JoystickEvent::AXIS_MOVE, JoystickEvent::DEVICE_ADDED}) {
        Lib::stage()->addEventListener(type, [&](platform::events::Event& e) {
            auto& j = static_cast<JoystickEvent&>(e);
            seen.emplace_back(j.device, j.id);
        });
    }
    auto event = [](const char* type, int32_t device, int32_t id, size_t axes = 0) {
        JoystickEvent e(type);
        e.device = device;
        e.id = id;
        e.axis.assign(axes, 0.0);
        return e;
    };
    struct Case {
        JoystickEvent e;
        bool delivered;
    } cases[] = {
        {event(JoystickEvent::BUTTON_DOWN, INT_MAX, 0), false},
        {event(JoystickEvent::BUTTON_DOWN, 0, INT_MAX), false},
        {event(JoystickEvent::BUTTON_DOWN, INT_MIN, INT_MIN), false},
        {event(JoystickEvent::BUTTON_DOWN, -1, 0), false},
        {event(JoystickEvent::BUTTON_DOWN, JoystickEvent::MAX_DEVICES, 0), false},
        {event(JoystickEvent::BUTTON_DOWN, 0, JoystickEvent::MAX_ID + 1), false},
        {event(JoystickEvent::AXIS_MOVE, 0, 0, 20), false},
        {event(JoystickEvent::DEVICE_ADDED, INT_MAX, 0), false},
        {event(JoystickEvent::BUTTON_DOWN, JoystickEvent::MAX_DEVICES - 1, JoystickEvent::MAX_ID), true},
        {event(JoystickEvent::AXIS_MOVE, 0, 18, 19), true},  // axis 18: the OUYA pad's right trigger
        {event(JoystickEvent::DEVICE_ADDED, 3, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e.get_type() + " " + std::to_string(c.e.device) + " " + std::to_string(c.e.id));
        seen.clear();
        hb->joystick(c.e);
        hb->step();
        ASSERT_EQ(seen.size(), c.delivered ? 1u : 0u);
        if (c.delivered) {
            EXPECT_EQ(seen[0], std::make_pair(c.e.device, c.e.id));
        }
    }
}

// The clock takes finite times only; a step whose length is negative, infinite or not a number is one
// frame long.
TEST_F(BackendBoundsTest, TheClockTakesFiniteTimesOnly) {
    for (double ms : {kNaN, kInf, -kInf, -5.0}) {
        double before = hb->now();
        hb->step(ms);
        EXPECT_DOUBLE_EQ(hb->now(), before + 1000.0 / 60) << ms;
    }
    double before = hb->now();
    hb->setTime(kNaN);
    hb->advance(kInf);
    hb->advance(kNaN);
    EXPECT_EQ(hb->now(), before);
    hb->setTime(1e300);  // finite: taken; the timer wraps as the real one does
    hb->step(1e300);
    (void)Lib::getTimer();
}

// A jump of the clock while a sound loops mixes at most an hour of it; the frame count still follows
// the clock. A device of one frame a second keeps the numbers small.
TEST_F(BackendBoundsTest, AJumpOfTheClockMixesAtMostAnHourOfSound) {
    platform::media::Audio::shutdown();
    auto* audio = HeadlessAudio::install(1);
    auto sound =
        platform::media::Sound::fromData(platform::media::AudioData::fromPcm(std::vector<int16_t>(4, 1000), 1, 1));
    auto channel = sound->play(0, INT_MAX);
    hb->step(0);
    audio->setRecording(true);
    hb->step(2 * 3600 * 1000.0);
    EXPECT_EQ(audio->mixedFrames(), 2 * 3600);
    EXPECT_EQ(audio->recorded().size(), 2u * 3600);
    // A clock far beyond any frame count the device keeps, and times that are not finite, mix nothing.
    audio->setRecording(false);
    audio->advance(kInf);
    audio->advance(kNaN);
    EXPECT_EQ(audio->mixedFrames(), 2 * 3600);
    hb->setTime(1e300);
    hb->step(0);
    EXPECT_GT(audio->mixedFrames(), int64_t{1} << 61);
    channel->stop();
    // Rates beyond any card's give the usual one.
    EXPECT_EQ(HeadlessAudio(INT_MAX).rate(), 44100);
    EXPECT_EQ(HeadlessAudio(-1).rate(), 44100);
    EXPECT_EQ(HeadlessAudio(HeadlessAudio::kMaxRate).rate(), HeadlessAudio::kMaxRate);
}

// SDL's numbers: a wheel turned by the most negative notch count still negates when flipped, and no
// more devices are taken than there are device numbers.
TEST(SdlBoundsTest, WheelNotchesNegateAndDeviceNumbersRunOut) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = INT32_MIN;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto wheel = platform::backend::sdl::translateMouse(e);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->delta, INT32_MAX);

    platform::backend::sdl::JoystickTranslator t;
    for (int32_t i = 0; i < JoystickEvent::MAX_DEVICES; ++i) {
        EXPECT_FALSE(t.full());
        EXPECT_EQ(t.added(1000 + i, true).device, i);
    }
    EXPECT_TRUE(t.full());
}

// The real window's size reports and pointer positions take the stage's bounds, and the game's size
// requests those of the screen.
TEST(SdlBoundsTest, HostileWindowSizesAndPositionsFromSdl) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* sdl = platform::backend::sdl::SdlBackend::install();
    bool ran = false;
    Lib::create(
        [&] {
            ran = true;
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
            e.window.data1 = INT_MAX;
            e.window.data2 = INT_MIN;
            sdl->handle(e);
            EXPECT_EQ(Lib::stage()->get_stageWidth(), kMax);
            EXPECT_EQ(Lib::stage()->get_stageHeight(), 0);
            e.window.data2 = INT_MAX;
            sdl->handle(e);
            sdl->frame();
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.x = INT_MIN;
            move.motion.y = INT_MAX;
            sdl->handle(move);
            EXPECT_EQ(Lib::stage()->get_mouseX(), -kMax);
            EXPECT_EQ(Lib::stage()->get_mouseY(), kMax);
            // The game's request takes no more than the screen.
            Lib::stage()->resize(INT_MAX, INT_MAX);
            SDL_Rect screen{};
            ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(sdl->window()), &screen), 0);
            EXPECT_EQ(Lib::stage()->get_stageWidth(), screen.w);
            EXPECT_EQ(Lib::stage()->get_stageHeight(), screen.h);
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        },
        480, 512, 60.0, 0, 156, "t");
    EXPECT_TRUE(ran);
}
