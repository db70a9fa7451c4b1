/*
 * Checks how adding, moving and removing children changes parents, indexes and the stage they see,
 * and when ADDED_TO_STAGE reaches a subtree. Listeners append names to a log, so one comparison
 * covers both the order and the number of events. Other tests cover sprite properties and the
 * local matrix, the pointer position through nested transforms, and the stage's frame rate, size
 * and display state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "runtime/Error.h"

using namespace platform::display;
using platform::events::Event;

namespace {
// The listener keeps a reference to the log but its own copy of the name, so the log must outlive
// every event sent to the sprite. Each arrival adds one entry, which makes a repeated event
// visible.
std::shared_ptr<Sprite> logged(const std::string& name, std::vector<std::string>& log) {
    auto s = std::make_shared<Sprite>();
    s->set_name(name);
    s->addEventListener(Event::ADDED_TO_STAGE, [&log, name](Event&) { log.push_back(name); });
    return s;
}

// A document sprite that answers a fixed stage before it is on one.
struct Document : Sprite {
    // A plain pointer that keeps nothing alive: the test must hold the stage for as long as the
    // document may be asked for it.
    Stage* fixed = nullptr;
    Stage* get_stage() const override { return fixed; }
};
}  // namespace

TEST(DisplayTree, AddedToStageIsSentInsideAddChildToTheWholeSubtreeOnce) {
    auto stage = std::make_shared<Stage>(480, 512);
    std::vector<std::string> log;
    auto a = logged("a", log), b = logged("b", log), c = logged("c", log), late = logged("late", log);
    a->addChild(b);
    b->addChild(c);
    EXPECT_TRUE(log.empty());  // not on a stage yet
    // A listener that builds more tree while the event runs (as the game object does in its create).
    a->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { a->addChild(late); });
    // When a's second listener adds late, a is already on the stage, so late gets its event at
    // once, before the walk goes on to b and c. The walk must not send it a second time when it
    // goes through a's children.
    stage->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late", "b", "c"}));
    EXPECT_EQ(c->get_stage(), stage.get());

    // Moving within the stage: removed and added again, so the event comes again, for that subtree only.
    log.clear();
    // b leaves a without an explicit removeChild, and c travels with it as its child.
    stage->addChild(b);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(b->get_parent(), stage.get());
    EXPECT_EQ(a->getChildIndex(b), -1);

    log.clear();
    // late goes with a, since it is still a's child. Leaving the stage adds nothing to the log.
    stage->removeChild(a);
    EXPECT_EQ(a->get_stage(), nullptr);
    EXPECT_EQ(late->get_stage(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(DisplayTree, ChildrenOutlivingTheirStageArriveAgainOnTheNext) {
    std::vector<std::string> log;
    auto kept = logged("kept", log);
    {
        // The test holds kept, so the stage dies first at the end of this block. It has to clear
        // the child's parent, which would otherwise point at a destroyed object.
        auto first = std::make_shared<Stage>(10, 10);
        first->addChild(kept);
    }
    EXPECT_EQ(kept->get_parent(), nullptr);
    auto second = std::make_shared<Stage>(10, 10);
    second->addChild(kept);
    EXPECT_EQ(log, (std::vector<std::string>{"kept", "kept"}));
}

TEST(DisplayTree, ChildIndexesAndOutOfRangeCalls) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    root->addChild(a);
    root->addChild(c);
    // c is at index 1, so b takes 1 and c moves up to 2.
    root->addChildAt(b, root->getChildIndex(c));  // insert below c
    EXPECT_EQ(root->get_numChildren(), 3);
    EXPECT_EQ(root->getChildIndex(a), 0);
    EXPECT_EQ(root->getChildIndex(b), 1);
    EXPECT_EQ(root->getChildIndex(c), 2);
    // The order goes from a, b, c to b, c, a: the child is moved, not listed twice, so the count
    // stays 3.
    root->addChild(a);  // re-adding moves to the top
    EXPECT_EQ(root->getChildIndex(a), 2);
    EXPECT_EQ(root->get_numChildren(), 3);

    auto stranger = std::make_shared<Sprite>();
    // With three children index 5 is out of range. The call answers null instead of throwing and
    // leaves the stranger without a parent.
    EXPECT_EQ(root->addChildAt(stranger, 5), nullptr);
    EXPECT_EQ(root->addChildAt(stranger, -1), nullptr);
    EXPECT_EQ(stranger->get_parent(), nullptr);
    EXPECT_EQ(root->removeChild(stranger), nullptr);
    EXPECT_EQ(root->removeChildAt(7), nullptr);
    EXPECT_EQ(root->getChildIndex(stranger), -1);
    // Index 0 is b because a was moved to the top earlier.
    EXPECT_EQ(root->removeChildAt(0), b);
    EXPECT_EQ(b->get_parent(), nullptr);

    // Puts the stranger two levels below root, so contains has to search deeper than direct
    // children, and adding root to it would close a ring.
    c->addChild(stranger);
    EXPECT_TRUE(root->contains(stranger));
    EXPECT_TRUE(root->contains(root));
    EXPECT_FALSE(c->contains(root));
    EXPECT_THROW(stranger->addChild(root), runtime::Error);  // would make a cycle
    EXPECT_THROW(root->addChild(root), runtime::Error);
}

TEST(DisplayTree, PropertiesCopiesAndTransforms) {
    Sprite s;
    s.set_alpha(1.7);
    EXPECT_EQ(s.get_alpha(), 1.7);  // stored as given

    s.set_scrollRect(platform::geom::Rectangle(0, 0, 10, 20));
    auto r = s.get_scrollRect();
    r->width = 99;  // a copy: the object keeps its own until assigned
    EXPECT_EQ(s.get_scrollRect()->width, 10);
    s.set_scrollRect(r);
    EXPECT_EQ(s.get_scrollRect()->width, 99);
    s.set_scrollRect(std::nullopt);
    EXPECT_FALSE(s.get_scrollRect());

    auto ct = s.get_transform().get_colorTransform();
    ct.redMultiplier = 0.5;
    EXPECT_EQ(s.get_transform().get_colorTransform().redMultiplier, 1);
    // Assigning through the transform reaches the sprite itself, while the colour transform read
    // from it earlier was a separate copy.
    s.get_transform().set_colorTransform(ct);
    EXPECT_EQ(s.colorTransform().redMultiplier, 0.5);

    // Quarter turns are exact: T(x, y)·R·S.
    Sprite t;
    // The scale applies before the turn, so the 2 ends up in b: a = 2·cos 90, b = 2·sin 90, c =
    // -sin 90, d = cos 90. A computed cos 90 is usually around 6e-17, so the exact zeros below
    // need quarter turns to be treated exactly.
    t.set_x(10);
    t.set_scaleX(2);
    t.set_rotation(90);
    auto m = t.localMatrix();
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.b, 2);
    EXPECT_EQ(m.c, -1);
    EXPECT_EQ(m.d, 0);
    EXPECT_EQ(m.tx, 10);
}

TEST(DisplayTree, MousePositionIsTheStagePointerInLocalSpace) {
    auto stage = std::make_shared<Stage>(480, 512);
    auto game = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    game->set_x(16);
    game->set_y(8);
    inner->set_scaleX(2);
    inner->set_scaleY(2);
    stage->addChild(game);
    game->addChild(inner);
    // Each level undoes its own transform: 100 - 16 = 84 and 50 - 8 = 42 in game, then halved to
    // 42 and 21 in inner, whose scale is 2.
    stage->setMousePosition(100, 50);
    EXPECT_EQ(game->get_mouseX(), 84);
    EXPECT_EQ(game->get_mouseY(), 42);
    EXPECT_EQ(inner->get_mouseX(), 42);
    EXPECT_EQ(inner->get_mouseY(), 21);
}

TEST(DisplayTree, AnOverriddenStageDoesNotCountAsBeingOnTheStage) {
    auto stage = std::make_shared<Stage>(480, 512);
    auto doc = std::make_shared<Document>();
    doc->fixed = stage.get();
    std::vector<std::string> log;
    auto game = logged("game", log);
    // The document already names a stage here, but the event depends on real attachment through
    // parents, not on what get_stage answers. Otherwise game would be told twice, here and when
    // the document is added.
    doc->addChild(game);
    EXPECT_EQ(doc->get_stage(), stage.get());
    EXPECT_TRUE(log.empty());  // the document is not on the stage yet
    stage->addChild(doc);
    EXPECT_EQ(log, (std::vector<std::string>{"game"}));
}

TEST(Stage, FrameRateResizeAndDisplayState) {
    Stage stage(480, 512);
    int resizes = 0;
    stage.addEventListener(Event::RESIZE, [&](Event&) { ++resizes; });
    stage.set_frameRate(10);
    EXPECT_EQ(stage.get_frameRate(), 10);
    // Zero is raised to the floor of 0.01. NaN needs care too, as it never compares as too small,
    // and the rate still has to end up usable.
    stage.set_frameRate(0);
    EXPECT_EQ(stage.get_frameRate(), 0.01);
    stage.set_frameRate(std::nan(""));
    EXPECT_EQ(stage.get_frameRate(), 0.01);
    stage.setStageSize(480, 512);
    EXPECT_EQ(resizes, 0);  // no change, no event
    // The negative height becomes 0, and the two changed sides together send one event.
    stage.resize(479, -3);  // without a window system the stage takes the size at once
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(stage.get_stageWidth(), 479);
    EXPECT_EQ(stage.get_stageHeight(), 0);

    std::vector<StageDisplayState> applied;
    stage.setDisplayStateHandler([&](StageDisplayState s) { applied.push_back(s); });
    stage.set_displayState(StageDisplayState::FULL_SCREEN);
    // Asking for the state already set does not reach the handler, so three requests leave two
    // entries.
    stage.set_displayState(StageDisplayState::FULL_SCREEN);
    stage.set_displayState(StageDisplayState::NORMAL);
    EXPECT_EQ(applied, (std::vector<StageDisplayState>{StageDisplayState::FULL_SCREEN, StageDisplayState::NORMAL}));
}
