/*
 * Checks tweens that drive named fields of an object from their current values to the targets in a
 * record. A test builds the record with values(), starts the tween through TovTween::tween, which
 * puts it into the fixture's manager, and then moves time by hand with update. Nothing is resolved
 * at creation: the fields are looked up and the start values read in the first update past the
 * delay, so bad names or values raise there. Engine objects and platform display objects go
 * through the same steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "runtime/Error.h"
#include "runtime/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "tovrina/TovObject.h"
#include "tovrina/TovSprite.h"
#include "tovrina/TovSprite.h"
#include "tovrina/tweens/TovEase.h"
#include "tovrina/tweens/TovTweenManager.h"
#include "tovrina/tweens/misc/VarTween.h"
#include "TweenFixture.h"

using tovrina::TovObject;
using tovrina::TovSprite;
using namespace tovrina::tweens;

namespace {

// Fields are set in the order of the list, which the error test relies on: it expects the field
// before the bad one to have its record already.
runtime::Value values(std::initializer_list<std::pair<const char*, runtime::Value>> fields) {
    auto v = runtime::Value::record();
    for (auto& [k, f] : fields) v.setField(k, f);
    return v;
}

using VarTweenTest = TweenManagerTest;

}  // namespace

// Thirty steps of 1.0 / 60 make 0.5 s on paper, but the sum is rounded, and the test expects alpha
// to be still above zero after them. The 31st update ends the run, and the end must be exactly 0,
// not a tiny remainder.
TEST_F(VarTweenTest, AlphaFadeEndsExactlyAtZeroOnStep31) {
    auto sprite = TovSprite::create();
    TovTween::tween(sprite, values({{"alpha", 0}}), 0.5);
    for (int step = 1; step <= 30; ++step) {
        manager->update(1.0 / 60);
        ASSERT_GT(sprite->alpha, 0) << step;
        // Alpha starts at 1 and its range is 0 - 1 = -1, so a scale of 0.25 gives 0.75. The tween
        // is at index 0 only while it runs, as the manager drops it at the end.
        EXPECT_EQ(sprite->alpha, 1 - manager->_tweens.at(0)->scale);
        EXPECT_EQ(sprite->colorTransform->alphaMultiplier, sprite->alpha);  // written through the setter
    }
    manager->update(1.0 / 60);
    EXPECT_EQ(sprite->alpha, 0);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VarTweenTest, SetterRunsAndStartValuesAreReadAfterTheDelay) {
    auto o = TovObject::create(0, 0, 4, 4);
    TweenOptions opts;
    opts.startDelay = 0.2;
    TovTween::tween(o, values({{"x", 100}, {"width", 8}}), 1, &opts);
    o->x = 50;  // changed before the delay ends: the run starts from here
    manager->update(0.1);
    manager->update(0.1);
    EXPECT_EQ(o->x, 50);  // the update that reaches the delay writes nothing
    // Half of the 1 s run: x is 50 + (100 - 50) * 0.5 = 75 and width is 4 + (8 - 4) * 0.5 = 6. Had
    // x been read at creation, it would be 50 here.
    manager->update(0.5);
    EXPECT_EQ(o->x, 75);
    EXPECT_EQ(o->width, 6);
}

TEST_F(VarTweenTest, DelayedShortRunStillWritesItsFinalValues) {
    auto o = TovObject::create(0, 0);
    TweenOptions opts;
    opts.startDelay = 0.1;
    // Delay and run take 0.15 s together, less than the one update of 0.2 s, so that update has to
    // read the start value and write the final one.
    TovTween::tween(o, values({{"x", 10}}), 0.05, &opts);
    manager->update(0.2);  // passes the delay and the end of the run in one update
    EXPECT_EQ(o->x, 10);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VarTweenTest, ErrorsComeFromTheFirstUpdatePastTheDelay) {
    auto o = TovObject::create();
    // Creating the tween succeeds even with an unknown field; the call that raises is the update
    // below.
    auto missing = TovTween::tween(o, values({{"x", 1}, {"nope", 1}}), 1);
    try {
        manager->update(0.1);
        FAIL() << "expected an error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "The Object does not have the property \"nope\"");
    }
    EXPECT_EQ(missing->_propertyInfos.size(), 1u);  // records made before the error stay
    // Empties the manager so that the next update can only report the error of the next tween.
    manager->clear();

    TovTween::tween(o, runtime::Value(3), 1);
    try {
        manager->update(0.1);
        FAIL() << "expected an error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "Unsupported properties container - use an object containing key/value pairs.");
    }
    manager->clear();

    // The field itself is a number; a current value of NaN is enough to have it refused, since no
    // range can be worked out from it.
    o->health = std::nan("");
    TovTween::tween(o, values({{"health", 1}}), 1);
    try {
        manager->update(0.1);
        FAIL() << "expected an error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), "The property \"health\" is not numeric.");
    }
}

TEST_F(VarTweenTest, EmptyRecordRunsButChangesNothingAndLoopsReuseStartValues) {
    auto o = TovObject::create(5, 0);
    int completes = 0;
    TweenOptions opts;
    opts.onComplete = [&](TovTween*) { ++completes; };
    // With no fields to write the tween still takes its time and calls onComplete once.
    TovTween::tween(o, values({}), 0.1, &opts);
    manager->update(0.1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(o->x, 5);

    TweenOptions loop;
    loop.type = TovTween::LOOPING;
    TovTween::tween(o, values({{"x", 15}}), 0.2, &loop);
    manager->update(0.1);
    EXPECT_EQ(o->x, 10);
    manager->update(0.1);
    EXPECT_EQ(o->x, 15);
    // The second round starts from 5 again: 5 + (15 - 5) * 0.5 = 10. Were the start read anew, the
    // range would be 15 - 15 = 0 and x would stay at 15.
    manager->update(0.1);
    EXPECT_EQ(o->x, 10);  // from the captured start value again
}

TEST_F(VarTweenTest, DisplayObjectsFadeAndScaleToTheirTargets) {
    // Neither class registers fields of its own: both resolve to the display object's.
    auto picture = std::make_shared<platform::display::Bitmap>();
    auto label = std::make_shared<platform::display::Sprite>();
    TweenOptions opts;
    opts.ease = TovEase::quadOut;
    TovTween::tween(picture, values({{"alpha", 0}}), 3.0, &opts);
    // Halfway through, scaleX has gone from 1 to 2 on its way to 3, and rotation from 0 to -45.
    TovTween::tween(label, values({{"alpha", 0.25}, {"scaleX", 3}, {"rotation", -90}}), 1);
    manager->update(0.5);
    EXPECT_EQ(label->get_scaleX(), 2);
    EXPECT_EQ(label->get_rotation(), -45);
    // With the update above these make six of 0.5 s, the 3 s of the picture's fade. The label's
    // run ends in the first of them and must keep its values through the others.
    for (int i = 0; i < 5; ++i) manager->update(0.5);
    EXPECT_EQ(picture->get_alpha(), 0);
    EXPECT_EQ(label->get_alpha(), 0.25);
    EXPECT_TRUE(manager->_tweens.empty());
}

TEST_F(VarTweenTest, IntegerFieldsTakeTheTruncatedValue) {
    auto o = TovObject::create();
    o->allowCollisions = TovObject::NONE;
    TovTween::tween(o, values({{"ID", 10}, {"allowCollisions", TovObject::ANY}}), 1);
    manager->update(0.5);
    EXPECT_EQ(o->ID, 4);  // -1 + 11 * 0.5, toward zero
    // Half of 0x1111 (4369) is 2184.5; the integer division here drops the fraction just as the
    // field does.
    EXPECT_EQ(o->allowCollisions, 0x1111 / 2);
    manager->update(0.5);
    EXPECT_EQ(o->ID, 10);
    EXPECT_EQ(o->allowCollisions, TovObject::ANY);
}

TEST_F(VarTweenTest, AFlagIsAFieldThatIsNotNumeric) {
    auto o = TovObject::create();
    auto label = std::make_shared<platform::display::Sprite>();
    auto expectNotNumeric = [&](const char* what) {
        try {
            manager->update(0.1);
            ADD_FAILURE() << what << ": expected an error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(), "The property \"visible\" is not numeric.") << what;
        }
        // Reached even when no error came, because ADD_FAILURE does not return as FAIL would; the
        // second case thus starts with an empty manager.
        manager->clear();
    };
    TovTween::tween(o, values({{"visible", 0}}), 1);
    expectNotNumeric("engine object");
    TovTween::tween(label, values({{"visible", 0}}), 1);
    expectNotNumeric("display object");
    // The refusal comes before any write, so both flags keep their value.
    EXPECT_TRUE(o->visible);
    EXPECT_TRUE(label->get_visible());
}

TEST_F(VarTweenTest, AnUnregisteredSpriteSubclassHasTheSpritesFields) {
    // Adds no fields, so alpha and x can only be found through the base class.
    struct Hero : tovrina::TovSprite {
        static std::shared_ptr<Hero> create() {
            std::shared_ptr<Hero> hero(new Hero());
            hero->init(0, 0, std::nullopt);
            return hero;
        }
    };
    auto hero = Hero::create();
    TovTween::tween(hero, values({{"alpha", 0}, {"x", 8}}), 1);
    manager->update(0.5);
    EXPECT_EQ(hero->alpha, 0.5);
    EXPECT_EQ(hero->x, 4);
}
