/*
 * Checks how events travel through the display tree and how a pointer position is turned into a
 * target. The first two tests dispatch plain events by hand and follow them from the target up to
 * the stage. The next asks PointerTarget::find directly which object a point hits. The last feeds
 * positions to the stage, which finds the target itself and sends the over, out, move and button
 * events that follow from the change. Results are compared as text logs, so both the order and the
 * content of the events matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/PointerTarget.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"

using namespace platform::display;
using platform::events::Event;
using platform::events::MouseEvent;

namespace {

std::shared_ptr<Sprite> named(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->set_name(name);
    return s;
}

// Gives a container some area to hit. The bitmap is never reported as the target itself: the hit
// goes to a container above it.
std::shared_ptr<Bitmap> picture(int w, int h) { return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h)); }

// An object without a name prints as "stage", so every sprite that a test must tell apart needs a
// name. A null pointer, such as a failed cast, prints as "none".
std::string nameOf(DisplayObject* o) { return o ? (o->get_name().empty() ? "stage" : o->get_name()) : "none"; }

}  // namespace

// While an event climbs, its target stays the object it was dispatched on and its current target
// is the object whose listener is running. Each log entry reads listener:target/current target.
TEST(PointerEvents, BubblingKeepsTheTargetAndStopsWhereAsked) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto outer = named("outer"), inner = named("inner");
    stage->addChild(outer);
    outer->addChild(inner);
    std::vector<std::string> log;
    auto record = [&log](const std::string& who) {
        // The returned listener outlives this call, so it keeps its own copy of the name.
        return [&log, who](Event& e) {
            log.push_back(who + ":" + nameOf(dynamic_cast<DisplayObject*>(e.get_target())) + "/" +
                          nameOf(dynamic_cast<DisplayObject*>(e.get_currentTarget())));
        };
    };
    inner->addEventListener("ping", record("inner"));
    outer->addEventListener("ping", record("outer"));
    stage->addEventListener("ping", record("stage"));
    Event bubbling("ping", true);
    inner->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:inner/inner", "outer:inner/outer", "stage:inner/stage"}));

    log.clear();
    // With bubbling off, only the target hears the event.
    Event flat("ping", false);
    inner->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"inner:inner/inner"}));

    // stopPropagation lets the current object's other listeners run, and ends the climb there.
    log.clear();
    outer->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
    outer->addEventListener("ping", record("outer2"));
    Event stopped("ping", true);
    inner->dispatchEvent(stopped);
    // The outer2 listener was added after the one that stops the event and still runs, but the
    // stage is not reached.
    EXPECT_EQ(log, (std::vector<std::string>{"inner:inner/inner", "outer:inner/outer", "outer2:inner/outer"}));
}

TEST(PointerEvents, AListenerThatRemovesItsObjectMidClimbIsSafe) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto outer = named("outer");
    auto inner = named("inner");
    stage->addChild(outer);
    outer->addChild(inner);
    int heard = 0;
    // The only owner of both drops them while the event is on the way up.
    inner->addEventListener("ping", [&](Event&) {
        // The captures are by reference, so these lines empty the test's own pointers, and the
        // tree lets go of the branch too. Only the dispatch can keep the objects alive until it
        // ends.
        stage->removeChild(outer);
        outer.reset();
        inner.reset();
    });
    stage->addEventListener("ping", [&](Event&) { ++heard; });
    Event e("ping", true);
    // The call goes through a raw pointer because the listener resets inner during it. The pointer
    // is not used again afterwards.
    DisplayObject* target = inner.get();
    target->dispatchEvent(e);
    EXPECT_EQ(heard, 1);  // the path was fixed when the event started
}

TEST(PointerEvents, TargetsAreTheTopmostContainersUnderThePointer) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto below = named("below"), above = named("above"), ghost = named("ghost"), group = named("group"),
         leaf = named("leaf");
    below->addChild(picture(40, 40));  // (0,0)-(40,40)
    above->set_x(20);
    above->set_y(20);
    // Drawn shapes take hits just as bitmaps do.
    above->graphics.beginFill(0xFF0000);
    above->graphics.drawRect(0, 0, 40, 40);  // (20,20)-(60,60)
    above->graphics.endFill();
    // A cursor-like overlay: takes no events and lets the pointer through.
    ghost->addChild(picture(200, 200));
    ghost->set_mouseEnabled(false);
    ghost->set_mouseChildren(false);
    // A container that takes its children's hits as its own.
    group->set_x(100);
    group->addChild(leaf);
    leaf->addChild(picture(10, 10));
    // Later children lie on top, so above covers below where they overlap, from (20,20) to
    // (40,40), and ghost covers everything.
    for (auto& s : {below, above, group, ghost}) stage->addChild(s);

    struct Case {
        double x, y;
        const char* target;
    };
    // (30,30) lies in both squares and goes to the upper one. (70,70) lies only under ghost, so it
    // falls through to the stage. (105,5) is inside leaf, which group has moved to x = 100.
    const Case cases[] = {{5, 5, "below"}, {30, 30, "above"}, {70, 70, "stage"}, {105, 5, "leaf"}};
    for (const auto& c : cases) EXPECT_EQ(nameOf(PointerTarget::find(*stage, c.x, c.y)), c.target) << c.x;

    // The same point still hits leaf's picture, but the group now answers for it.
    group->set_mouseChildren(false);
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 105, 5)), "group");
    above->set_mouseEnabled(false);  // passes the pointer to what lies below it
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 30, 30)), "below");
    // (50,50) is covered by above alone, so nothing is left but the stage.
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 50, 50)), "stage");
    below->set_visible(false);
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 5, 5)), "stage");

    // Through a transform: scaled by 2 and turned a quarter, and clipped by a scroll rectangle.
    auto turned = named("turned");
    turned->addChild(picture(10, 20));
    turned->set_x(150);
    turned->set_y(150);
    turned->set_scaleX(2);
    turned->set_scaleY(2);
    // A content point (x, y) lands on the stage at (150 - 2y, 150 + 2x). Going back, (115,165) is
    // content point (7.5, 17.5), inside the 10 x 20 picture, while (155,165) gives y = -2.5,
    // outside it.
    turned->set_rotation(90);  // covers x 110..150, y 150..170
    stage->addChild(turned);
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 115, 165)), "turned");
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 155, 165)), "stage");
    // With y limited to 5, the visible part shrinks to x 140..150 on the stage. (115,165) has
    // content y = 17.5 and is cut off, while (145,155) is (2.5, 2.5) and still hits.
    turned->set_scrollRect(platform::geom::Rectangle(0, 0, 10, 5));  // content (0..10, 0..5) only
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 115, 165)), "stage");
    EXPECT_EQ(nameOf(PointerTarget::find(*stage, 145, 155)), "turned");
}

// Each log line reads type, listener<target, then localX,stageX, followed by the wheel delta if
// not zero and "down" if the button flag is set. Local x belongs to the target and not to the
// listener, so the stage logs the same number as the child.
TEST(PointerEvents, OverOutMoveButtonsWheelAndLeave) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto a = named("a"), b = named("b");
    a->addChild(picture(50, 50));
    b->set_x(100);
    b->addChild(picture(50, 50));
    stage->addChild(a);
    stage->addChild(b);
    std::vector<std::string> log;
    for (auto* o : std::vector<DisplayObject*>{a.get(), b.get(), stage.get()}) {
        for (const char* type :
             {"mouseOver", "mouseOut", "mouseMove", "mouseDown", "rightMouseUp", "mouseWheel", "mouseLeave"}) {
            o->addEventListener(type, [&log, o](Event& e) {
                std::string line =
                    e.get_type() + " " + nameOf(o) + "<" + nameOf(dynamic_cast<DisplayObject*>(e.get_target()));
                if (auto* m = dynamic_cast<MouseEvent*>(&e))
                    line += " " + std::to_string(int(m->localX)) + "," + std::to_string(int(m->stageX)) +
                            (m->delta ? " d" + std::to_string(m->delta) : "") + (m->buttonDown ? " down" : "");
                log.push_back(line);
            });
        }
    }
    stage->pointerMove(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver a<a 10,10", "mouseOver stage<a 10,10", "mouseMove a<a 10,10",
                                             "mouseMove stage<a 10,10"}));
    log.clear();
    // No move was reported before the press, so the stage first sends the out and over events that
    // the jump implies, but no mouseMove. The mouseOut already carries the new position. On b,
    // which sits at x = 100, stage x 110 is local x 10.
    stage->pointerButton("mouseDown", 110, 20);  // moves onto b first
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut a<a 110,110", "mouseOut stage<a 110,110", "mouseOver b<b 10,110",
                                             "mouseOver stage<b 10,110", "mouseDown b<b 10,110 down",
                                             "mouseDown stage<b 10,110 down"}));
    EXPECT_EQ(stage->get_mouseX(), 110);
    log.clear();
    // The wheel call takes no position: it uses the last known one, here still over b.
    stage->pointerWheel(-2);
    stage->pointerButton("rightMouseUp", 110, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseWheel b<b 10,110 d-2", "mouseWheel stage<b 10,110 d-2",
                                             "rightMouseUp b<b 10,110", "rightMouseUp stage<b 10,110"}));
    log.clear();
    stage->pointerMove(180, 180);  // onto the bare stage
    // Leaving sends mouseOut to the object last under the pointer, at its last position, then
    // mouseLeave to the stage. mouseLeave is not a MouseEvent, so its line has no coordinates.
    stage->pointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOut b<b 80,180", "mouseOut stage<b 80,180",
                                             "mouseOver stage<stage 180,180", "mouseMove stage<stage 180,180",
                                             "mouseOut stage<stage 180,180", "mouseLeave stage<stage"}));
    // An object removed while the pointer is over it gets no mouseOut later.
    stage->pointerMove(10, 10);
    stage->removeChild(a);
    log.clear();
    // The test still owns a, so the object exists; it gets no mouseOut because it is no longer on
    // the stage.
    stage->pointerMove(190, 190);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver stage<stage 190,190", "mouseMove stage<stage 190,190"}));
}
