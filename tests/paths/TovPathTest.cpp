/*
 * Checks how a path steers the object it is attached to: which node it heads for, the velocity and
 * angle it sets, when it ends and what it gives back to the object. Most tests build a Runner,
 * which attaches a path and starts it, and then drive both through the object's update with a
 * fixed step; the path is never stepped directly. The other tests edit a node list or move a path
 * between objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tovrina/TovObject.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/util/TovPath.h"

using tovrina::TovObject;
using tovrina::math::TovPoint;
using tovrina::util::TovPath;

namespace {

// At a speed of 100 one step covers 100/60, about 1.67 px, so a leg of 100 px takes about 60
// steps.
constexpr double kStep = 1.0 / 60;

std::shared_ptr<TovPath::NodeList> nodes(std::initializer_list<std::pair<double, double>> xy) {
    auto list = std::make_shared<TovPath::NodeList>();
    for (auto [x, y] : xy) list->push_back(TovPoint::get(x, y));
    return list;
}

// An object of size 10 x 10 at (0, 0) running a path whose top-left corner follows the nodes.
struct Runner {
    std::shared_ptr<TovObject> object = TovObject::create(0, 0, 10, 10);
    std::shared_ptr<TovPath> path = std::make_shared<TovPath>();
    int completions = 0;

    // The callback captures this, so a Runner has to stay where it was built: a copy would still
    // count into the original.
    explicit Runner(std::shared_ptr<TovPath::NodeList> list, double speed = 100, int32_t mode = TovPath::FORWARD) {
        path->autoCenter = false;
        path->onComplete = [this](TovPath*) { ++completions; };
        object->set_path(path);
        path->start(std::move(list), speed, mode);
    }
    // Steps until the path has finished; the number of steps, or -1 when it has not after `limit`.
    int runToEnd(int limit = 1000) {
        // The flag is read after an update, so even a path that had already finished returns 1,
        // never 0. Callers can therefore test for a result above 0.
        for (int i = 1; i <= limit; ++i) {
            object->update(kStep);
            if (path->finished) return i;
        }
        return -1;
    }
};

}  // namespace

TEST(TovPath, ForwardSnapsAimsAndEndsOnce) {
    Runner r(nodes({{0, 0}, {100, 0}}));
    r.object->update(kStep);
    EXPECT_EQ(r.object->velocity->get_x(), 100);
    EXPECT_EQ(r.object->velocity->get_y(), 0);
    // Angles count from the negative y direction: right is 90, left is -90, and a leg towards
    // (100, 100) gives 135.
    EXPECT_EQ(r.path->angle, 90);
    EXPECT_TRUE(r.object->immovable);
    EXPECT_GT(r.runToEnd(), 0);
    // Steps of 100/60 need not add up to exactly 100, so this equality relies on the object being
    // put on the last node at the end.
    EXPECT_EQ(r.object->x, 100);
    EXPECT_EQ(r.object->y, 0);
    EXPECT_EQ(r.object->velocity->get_x(), 0);
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(r.path->active);
    EXPECT_FALSE(r.object->immovable);
    r.object->update(kStep);  // an ended path is no longer run
    EXPECT_EQ(r.completions, 1);
}

TEST(TovPath, BackwardHeadsForTheLastNodeFirst) {
    Runner r(nodes({{0, 0}, {100, 0}}), 100, TovPath::BACKWARD);
    r.object->update(kStep);
    EXPECT_EQ(r.object->velocity->get_x(), 100);
    // One leg is about 60 steps and one is already taken. The limit of 65 keeps a path that never
    // turns from hanging the test, and the next check then reports it.
    for (int i = 0; i < 65 && r.path->nodeIndex == 1; ++i) r.object->update(kStep);
    EXPECT_EQ(r.path->nodeIndex, 0);
    EXPECT_EQ(r.object->velocity->get_x(), -100);
    EXPECT_EQ(r.path->angle, -90);
    EXPECT_GT(r.runToEnd(), 0);
    EXPECT_EQ(r.object->x, 0);
    EXPECT_EQ(r.completions, 1);
}

// In these modes onComplete marks the end of a pass, not of the path: completions grow while
// finished stays false.
TEST(TovPath, LoopsAndYoyosNeverFinish) {
    Runner loop(nodes({{0, 0}, {10, 0}, {10, 10}}), 100, TovPath::LOOP_FORWARD);
    // 200 steps cover about 333 px, a little under ten laps of 10 + 10 + 14.1 px, so asking for
    // three wraps leaves wide room.
    EXPECT_EQ(loop.runToEnd(200), -1);
    EXPECT_GE(loop.completions, 3);  // once per wrap (about 34 px a lap at 100/60 px a step)

    Runner yoyo(nodes({{5, 5}}), 100, TovPath::YOYO);
    yoyo.object->setPosition(5, 5);
    EXPECT_EQ(yoyo.runToEnd(10), -1);
    EXPECT_EQ(yoyo.completions, 10);  // a single node: an end at every advance
    EXPECT_EQ(yoyo.object->x, 5);
    EXPECT_EQ(yoyo.path->nodeIndex, 0);
}

TEST(TovPath, HorizontalOnlyLeavesTheYAxisAlone) {
    Runner r(nodes({{0, 0}, {100, 50}}), 100, TovPath::HORIZONTAL_ONLY);
    // y starts away from both nodes' 0 and 50 and has its own velocity, so steering or snapping on
    // that axis would show.
    r.object->set_y(20);
    r.object->velocity->set_y(-7);
    r.object->update(kStep);
    EXPECT_EQ(r.object->velocity->get_x(), 100);
    EXPECT_EQ(r.object->velocity->get_y(), -7);
    EXPECT_EQ(r.object->y, 20 - 7 * kStep);  // never snapped on y
    // During the 60 or so steps y drifts to about 13, far from the node's 50; a distance that
    // counted y would not let the path end.
    EXPECT_GT(r.runToEnd(), 0);              // the distance test uses x alone
    EXPECT_EQ(r.object->x, 100);
}

TEST(TovPath, DiagonalLegAndSpeeds) {
    // The sign of the speed is dropped: -50 runs as 50 towards the next node, about 35.4 on each
    // axis, not backwards.
    Runner r(nodes({{0, 0}, {100, 100}}), -50);
    EXPECT_EQ(r.path->speed, 50);
    r.object->update(kStep);
    EXPECT_NEAR(r.path->angle, 135, 0.5);
    double vx = r.object->velocity->get_x();
    double vy = r.object->velocity->get_y();
    EXPECT_GT(vx, 0);
    EXPECT_GT(vy, 0);
    EXPECT_NEAR(std::sqrt(vx * vx + vy * vy), 50, 0.5);
    EXPECT_EQ(TovPath().start(nodes({{0, 0}}))->speed, 100);
}

TEST(TovPath, EmptyPathStaysIdle) {
    Runner r(std::make_shared<TovPath::NodeList>());
    EXPECT_FALSE(r.path->active);
    // A velocity other than zero, so that an idle path which still wrote to the object would be
    // noticed.
    r.object->velocity->set(3, 4);
    r.object->update(kStep);
    EXPECT_EQ(r.object->velocity->get_x(), 3);
    EXPECT_FALSE(r.object->immovable);
}

TEST(TovPath, CancelRestoresTheObject) {
    Runner r(nodes({{0, 0}, {100, 0}}));
    r.object->set_immovable(false);
    // The second update finds the object already held immovable; the flag given back must still be
    // the false from before the first.
    r.object->update(kStep);
    r.object->update(kStep);
    r.path->cancel();
    EXPECT_TRUE(r.path->finished);
    EXPECT_FALSE(r.path->active);
    EXPECT_EQ(r.object->velocity->get_x(), 0);
    EXPECT_FALSE(r.object->immovable);
}

TEST(TovPath, TheEndGivesBackTheImmovableFlagTheObjectHadBeforeItsFirstUpdate) {
    for (bool was : {false, true}) {
        for (bool cancel : {false, true}) {
            Runner r(nodes({{0, 0}, {100, 0}}));
            // Set after start but before the first update, so the value to give back has to be
            // read at that update, not when the path is attached or started.
            r.object->set_immovable(was);
            r.object->update(kStep);
            EXPECT_TRUE(r.object->immovable);  // held while the path runs
            if (cancel) r.path->cancel();
            else EXPECT_GT(r.runToEnd(), 0);
            EXPECT_EQ(r.object->immovable, was) << (cancel ? "cancelled" : "ended");
        }
    }
}

TEST(TovPath, SetNodePastTheEndSnapsToTheLastAndEnds) {
    Runner r(nodes({{0, 0}, {50, 0}, {50, 50}}));
    // Index 5 of three nodes ends the path inside this call, with no update needed, and the
    // completion call still runs.
    r.path->setNode(5);
    EXPECT_EQ(r.object->x, 50);
    EXPECT_EQ(r.object->y, 50);
    EXPECT_TRUE(r.path->finished);
    EXPECT_EQ(r.completions, 1);
}

TEST(TovPath, NodeEditing) {
    TovPath p;
    p.add(0, 0)->add(1, 1)->add(2, 2);
    p.addAt(9, 9, -1);  // nothing below 0
    EXPECT_EQ(p.nodes->size(), 3u);
    p.addAt(3, 3, 99);  // past the end: appended
    EXPECT_EQ(p.tail()->get_x(), 3);
    auto own = TovPoint::get(7, 7);
    // With true the list holds this very point, which the identity check on head() relies on;
    // addPoint below stores a copy by default.
    p.addPointAt(own, 0, true);
    EXPECT_EQ(p.head(), own);
    p.addPoint(own);  // a copy
    EXPECT_NE(p.tail(), own);
    // The list is now 7, 0, 1, 2, 3, 7. The three removals take the copy, then 3, then own, and
    // leave 0, 1, 2.
    EXPECT_EQ(p.removeAt(-1)->get_x(), 7);   // from the end
    EXPECT_EQ(p.removeAt(10)->get_x(), 3);   // lowered to the last
    EXPECT_EQ(p.removeAt(-99)->get_x(), 7);  // below -count: the first
    EXPECT_EQ(p.remove(own), nullptr);       // already taken out
    EXPECT_EQ(p.nodes->size(), 3u);
    p.autoCenter = false;
    p.speed = 3;
    // Reset puts autoCenter back to true but leaves the speed as it was.
    p.reset();
    EXPECT_TRUE(p.autoCenter);
    EXPECT_EQ(p.speed, 3);
    p.destroy();
    EXPECT_EQ(p.head(), nullptr);
    EXPECT_EQ(p.removeAt(0), nullptr);
}

TEST(TovPath, EmptiedNodeListEndsTheRunningPath) {
    Runner r(nodes({{0, 0}, {100, 0}}));
    r.object->update(kStep);
    r.path->nodes->clear();
    r.object->update(kStep);
    EXPECT_TRUE(r.path->finished);
    EXPECT_EQ(r.object->velocity->get_x(), 0);
    EXPECT_FALSE(r.object->immovable);

    // A loop whose end call empties the list.
    Runner loop(nodes({{0, 0}, {1, 0}}), 100, TovPath::LOOP_FORWARD);
    // This replaces the Runner's counter and empties the list in the middle of a step, so the path
    // must not rely on nodes it saw before the call. Without nodes even a loop finishes.
    loop.path->onComplete = [&](TovPath* p) { p->nodes->clear(); };
    EXPECT_GT(loop.runToEnd(10), 0);
}

TEST(TovPath, AttachingMovesTheBackReference) {
    auto path = std::make_shared<TovPath>();
    auto a = TovObject::create();
    auto b = TovObject::create();
    a->set_path(path);
    EXPECT_EQ(path->object, a.get());
    b->set_path(path);
    EXPECT_EQ(path->object, b.get());
    // The path outlives the object here, so a back reference left in place would dangle.
    b = nullptr;  // the object goes: the path lets go of it
    EXPECT_EQ(path->object, nullptr);
    a->set_path(nullptr);
    EXPECT_EQ(a->path, nullptr);

    // An end call that detaches the path from its object leaves the path safe to finish its step.
    auto c = TovObject::create();
    auto running = std::make_shared<TovPath>();
    c->set_path(running);
    running->onComplete = [&](TovPath*) { c->set_path(nullptr); };
    running->start(nodes({{0, 0}}));
    // Drops the test's own reference, so the detaching callback may release the last one while the
    // path is still inside its step.
    running = nullptr;
    c->update(kStep);
    EXPECT_EQ(c->path, nullptr);
}
