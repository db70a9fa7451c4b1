// Animations and the animation controller, on sprites cut from a strip of 16x16 frames.
#include <gtest/gtest.h>

#include "support/EngineStatics.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tovrina/TovG.h"
#include "tovrina/TovSprite.h"
#include "tovrina/animation/TovAnimationController.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

using tovrina::TovG;
using tovrina::TovSprite;
using tovrina::animation::TovAnimation;
using tovrina::animation::TovAnimationController;
using tovrina::animation::TovPrerotatedAnimation;
using Name = TovAnimationController::Name;

namespace {

class Animations : public testsupport::EngineStatics {
protected:
    // A sprite showing frame 0 of `count` 16x16 frames in one row.
    static std::shared_ptr<TovSprite> strip(int count) {
        auto s = TovSprite::create();
        s->loadGraphic(std::make_shared<platform::display::BitmapData>(16 * count, 16, true, 0xFF102030), true);
        return s;
    }
    // Names every finish callback and every frame callback.
    std::vector<std::string> log;
    void listen(TovAnimationController& c) {
        c.finishCallback = [this](const Name& n) { log.push_back("finish " + n.value_or("null")); };
    }
};

}  // namespace

TEST_F(Animations, OnceThroughEndsOnTheLastFrameWithOneFinish) {
    auto s = strip(6);
    listen(*s->animation);
    s->animation->add("once", {3, 4, 5}, 10, false);
    s->animation->play("once");
    EXPECT_EQ(s->animation->frameIndex, 3);
    s->animation->update(0.35);
    auto anim = s->animation->get_curAnim();
    EXPECT_TRUE(anim->finished);
    EXPECT_EQ(anim->curFrame, 2);
    EXPECT_EQ(s->animation->frameIndex, 5);
    EXPECT_EQ(s->frame, s->frames->frames[5]);
    EXPECT_NEAR(anim->_frameTimer, 0.05, 1e-9);
    EXPECT_EQ(log, (std::vector<std::string>{"finish once"}));
    s->animation->update(1);  // finished: nothing moves
    EXPECT_EQ(s->animation->frameIndex, 5);
}

TEST_F(Animations, LoopedAndReversedStepsWrap) {
    auto s = strip(6);
    s->animation->add("loop", {3, 4, 5}, 10, true);
    s->animation->play("loop");
    std::vector<int> seen;
    s->animation->callback = [&](const Name& n, int position, int index) {
        EXPECT_EQ(n, "loop");
        seen.push_back(position * 10 + index);
    };
    s->animation->update(0.35);
    EXPECT_EQ(seen, (std::vector<int>{14, 25, 3}));  // positions 1, 2, 0
    EXPECT_NEAR(s->animation->get_curAnim()->_frameTimer, 0.05, 1e-9);
    s->animation->update(0.05);  // exactly one delay does not step
    EXPECT_EQ(seen.size(), 3u);

    s->animation->play("loop", true, true);  // reversed from the start: position 0 is the last frame
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 2);
    s->animation->get_curAnim()->set_curFrame(0);
    s->animation->update(0.11);
    EXPECT_EQ(s->animation->get_curAnim()->curFrame, 2);  // reversed wrap from position 0
}

TEST_F(Animations, FrameRateZeroShowsTheStartAndFinishesAtOnce) {
    auto s = strip(4);
    listen(*s->animation);
    s->animation->add("still", {2, 3}, 0);
    s->animation->play("still");
    EXPECT_TRUE(s->animation->get_finished());
    EXPECT_EQ(s->animation->frameIndex, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"finish still", "finish still"}));
    s->animation->update(10);
    EXPECT_EQ(s->animation->frameIndex, 2);
}

TEST_F(Animations, PlayRulesAndStartFrames) {
    auto s = strip(5);
    s->animation->add("five", {0, 1, 2, 3, 4}, 10);
    auto& c = *s->animation;
    c.play("five");
    c.update(0.25);
    auto anim = c.get_curAnim();
    EXPECT_EQ(anim->curFrame, 2);
    c.pause();
    c.play("five");  // the running one again: only resumes
    EXPECT_FALSE(anim->paused);
    EXPECT_EQ(anim->curFrame, 2);
    c.play("five", true);
    EXPECT_EQ(anim->curFrame, 0);

    struct Start {
        bool reversed;
        int frame;
        int curFrame;
    };
    for (Start st : {Start{false, 2, 2}, {true, 0, 4}, {true, 1, 3}, {false, 9, 4}}) {
        c.play("five", true, st.reversed, st.frame);
        EXPECT_EQ(anim->curFrame, st.curFrame) << st.reversed << " " << st.frame;
        EXPECT_FALSE(anim->finished);
    }
    c.play("five", true, false, -1);  // random start forwards plays on
    EXPECT_FALSE(anim->finished);
    c.play("five", true, true, -1);  // random start in reverse finishes at once
    EXPECT_TRUE(anim->finished);

    c.play("five", true);
    anim->set_curFrame(7);  // looped: kept, but outside the list
    EXPECT_EQ(anim->curFrame, 7);
    EXPECT_EQ(anim->curIndex, 0);

    c.play("five", true);
    c.reverse();  // running: only the direction
    EXPECT_TRUE(anim->reversed);
    EXPECT_EQ(anim->curFrame, 0);
    c.finish();
    c.reverse();  // finished: restarts forwards
    EXPECT_FALSE(anim->finished);
    EXPECT_EQ(anim->curFrame, 0);

    c.play("nothing");  // unknown: everything stays
    EXPECT_EQ(c.get_curAnim(), anim);
    c.play(std::nullopt);
    EXPECT_EQ(c.get_curAnim(), nullptr);
    EXPECT_TRUE(c.get_finished());
    EXPECT_FALSE(c.get_paused());
    EXPECT_EQ(c.get_name(), std::nullopt);
}

TEST_F(Animations, AddDropsFramesTheSpriteLacks) {
    auto s = strip(4);
    auto frames = std::make_shared<std::vector<int>>(std::vector<int>{0, 1, 9, 2});
    s->animation->add("walk", frames, 8);
    auto walk = s->animation->getByName("walk");
    ASSERT_TRUE(walk);
    EXPECT_EQ(*walk->_frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(frames->size(), 4u);
    auto kept = std::make_shared<std::vector<int>>(std::vector<int>{1, -1});
    s->animation->add("back", kept);
    EXPECT_EQ(s->animation->getByName("back")->_frames, kept);  // nothing dropped: the same list
    s->animation->add("none", {5, 6});
    EXPECT_EQ(s->animation->getByName("none"), nullptr);
    s->animation->append("walk", {3, 7});
    EXPECT_EQ(*walk->_frames, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Animations, FrameIndexWrapsAndCallsBack) {
    auto s = strip(4);
    std::vector<std::string> calls;
    s->animation->callback = [&](const Name& n, int number, int index) {
        calls.push_back(n.value_or("null") + " " + std::to_string(number) + " " + std::to_string(index));
    };
    s->animation->set_frameIndex(5);
    EXPECT_EQ(s->animation->frameIndex, 1);
    EXPECT_EQ(s->frame, s->frames->frames[1]);
    s->animation->set_frameIndex(-1);
    EXPECT_EQ(s->animation->frameIndex, -1);
    EXPECT_EQ(s->frame, s->frames->frames[0]);
    EXPECT_EQ(calls, (std::vector<std::string>{"null 1 1", "null -1 -1"}));
}

TEST_F(Animations, SwitchingFlipsMarksTheSpriteDirty) {
    // No frames: showing a frame marks nothing, so only the flips can (negative indices stay).
    auto s = TovSprite::create();
    s->animation->add("right", {-1});
    s->animation->add("left", {-1}, 30, true, true);
    s->animation->add("up", {-1});
    s->animation->play("right");
    s->dirty = false;
    s->animation->play("up");
    EXPECT_FALSE(s->dirty);
    s->animation->play("left");
    EXPECT_TRUE(s->dirty);
    s->dirty = false;
    s->animation->play("left");  // the same flipped one again still marks it
    EXPECT_TRUE(s->dirty);
}

TEST_F(Animations, CopyFromGivesUnflippedCopies) {
    auto a = strip(4);
    a->animation->add("left", {1, 2}, 12, false, true);
    a->animation->play("left");
    auto b = strip(4);
    b->animation->copyFrom(*a->animation);
    auto copy = b->animation->getByName("left");
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->flipX);
    EXPECT_EQ(copy->frameRate, 12);
    EXPECT_FALSE(copy->looped);
    EXPECT_EQ(b->animation->get_name(), "left");
    EXPECT_EQ(b->animation->frameIndex, a->animation->frameIndex);
}

TEST_F(Animations, NumberedNamesInNumberOrder) {
    auto s = TovSprite::create();
    auto g = TovG::bitmap->add(std::make_shared<platform::display::BitmapData>(48, 16, true, 0), false, "atlas");
    auto collection = tovrina::graphics::frames::TovFramesCollection::create(g.get());
    const char* names[] = {"idle10.png", "idle2.png", "idle1.png"};
    for (int i = 0; i < 3; ++i)
        collection->addAtlasFrame(tovrina::math::TovRect::get(16 * i, 0, 16, 16), tovrina::math::TovPoint::get(16, 16),
                                  tovrina::math::TovPoint::get(0, 0), std::string(names[i]));
    s->set_frames(collection);
    s->animation->addByPrefix("idle", "idle");
    EXPECT_EQ(*s->animation->getByName("idle")->_frames, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(s->animation->findSpriteFrame("idle", 2, ".png"), 1);
    EXPECT_EQ(s->animation->findSpriteFrame("idle", 3, ".png"), -1);
    s->animation->addByIndices("pair", "idle", {10, 1, 4}, ".png");
    EXPECT_EQ(*s->animation->getByName("pair")->_frames, (std::vector<int>{0, 2}));
    s->animation->set_frameName("idle2.png");
    EXPECT_EQ(s->animation->frameIndex, 1);
}

TEST_F(Animations, PrerotatedCopyFollowsTheAngle) {
    auto s = strip(16);
    s->bakedRotationAngle = 22.5;
    TovPrerotatedAnimation p(s->animation.get(), 22.5);
    EXPECT_EQ(p.rotations, 16);
    struct Case {
        double angle;
        int copy;
    };
    for (Case c : {Case{11.9, 0}, {12, 1}, {350, 0}, {-10, 0}, {720.5, 0}, {-22.5, 15}, {202.5, 9}}) {
        p.set_angle(c.angle);
        EXPECT_EQ(p.curIndex, c.copy) << c.angle;
    }
    // On the sprite: the controller shows the copy of the sprite's angle whenever it changes.
    s->animation->createPrerotated();
    s->set_angle(90);
    EXPECT_EQ(s->animation->frameIndex, 4);
    s->set_angle(-10);
    EXPECT_EQ(s->animation->frameIndex, 0);
}

TEST_F(Animations, RemovingTheCurrentAnimationLeavesNoneRunning) {
    auto s = strip(4);
    s->animation->add("walk", {0, 1, 2}, 10);
    s->animation->play("walk");
    s->animation->remove("walk");
    EXPECT_EQ(s->animation->get_curAnim(), nullptr);
    s->animation->update(1);  // does not touch the destroyed animation
    EXPECT_EQ(s->animation->frameIndex, 0);
}
