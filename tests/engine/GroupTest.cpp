/*
 * Checks how groups keep, reuse and walk their members, from the slot list up to recycling, nested
 * walks, sorting and random picks. Most tests fill a typed group with Thing objects, change it,
 * and compare the slots as a list of names or read the counters Thing keeps. The slot list is the
 * state they share: a plain remove leaves an empty slot that still counts in length, while a
 * splicing one closes the gap. Later steps in a test build on the slots the earlier ones left, so
 * the order of calls within a test matters.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "tovrina/TovG.h"
#include "tovrina/group/TovGroup.h"
#include "tovrina/math/TovRandom.h"

using namespace tovrina;
using namespace tovrina::group;

namespace {

// A member that counts its revive and destroy calls before handing them to the base. The counters
// let a test tell a reused member from a new one, and a destroyed member from one that was just
// taken out.
struct Thing : TovBasic {
    explicit Thing(std::string n = "") : name(std::move(n)) {}
    std::string name;
    int revived = 0;
    int destroyed = 0;
    void revive() override {
        revived++;
        TovBasic::revive();
    }
    void destroy() override {
        destroyed++;
        TovBasic::destroy();
    }
};
struct SubThing : Thing {};

std::shared_ptr<Thing> thing(const std::string& n) { return std::make_shared<Thing>(n); }

// Gives one entry per slot, with "-" for an empty one, so a comparison checks order, length and
// gaps together. The cast assumes that each member is a Thing. The group must not be destroyed
// yet, since destroy leaves members null.
std::vector<std::string> names(const TovTypedGroup<Thing>& g) {
    std::vector<std::string> out;
    for (const auto& m : *g.members) out.push_back(m ? static_cast<Thing&>(*m).name : "-");
    return out;
}

}  // namespace

TEST(Group, NewGroupAndBounds) {
    TovGroup g;
    EXPECT_EQ(g.length, 0);
    EXPECT_EQ(g.maxSize, 0);
    EXPECT_EQ(g.tovrinaType, TovBasic::GROUP);
    // Both counts give -1 for a group without slots, so a caller must not take the result as a
    // size unchecked.
    EXPECT_EQ(g.countLiving(), -1);
    EXPECT_EQ(g.countDead(), -1);
    EXPECT_EQ(g.getFirstNull(), -1);
    EXPECT_EQ(g.getRandom(), nullptr);
    // A negative limit is taken by its magnitude: -5 becomes 5.
    EXPECT_EQ(TovGroup(-5).maxSize, 5);
}

TEST(Group, SlotsAddRemoveInsertAndFullGroups) {
    TovTypedGroup<Thing> g;
    auto a = thing("a"), b = thing("b"), c = thing("c"), d = thing("d");
    EXPECT_EQ(g.add(nullptr), nullptr);
    g.add(a);
    // Adding a member twice hands it back without giving it a second slot, as the three names
    // below show.
    EXPECT_EQ(g.add(a), a);
    g.add(b);
    g.add(c);
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "b", "c"}));

    EXPECT_EQ(g.remove(b), b);  // empties the slot
    // length counts slots, not members: one of the three is empty now, and the next add takes that
    // one before the list grows.
    EXPECT_EQ(g.length, 3);
    EXPECT_EQ(g.getFirstNull(), 1);
    g.add(d);  // fills it
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "d", "c"}));

    EXPECT_EQ(g.remove(a, true), a);  // splices
    EXPECT_EQ(names(g), (std::vector<std::string>{"d", "c"}));
    EXPECT_EQ(g.length, 2);
    // Null tells the caller that the object was not in the group; a left with the splice above.
    EXPECT_EQ(g.remove(a), nullptr);

    // From d, c this gives a, d, c, and removing c leaves a, d and an empty slot 2. The next two
    // inserts then show both ways an index is treated.
    g.insert(0, a);
    g.remove(c);
    g.insert(2, b);   // slot 2 is empty: filled in place
    g.insert(99, c);  // past the end: appended
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "d", "b", "c"}));
    // replace returns the new member. d is gone after this call, so the second attempt finds
    // nothing to replace and returns null.
    EXPECT_EQ(g.replace(d, thing("e"))->name, "e");
    EXPECT_EQ(g.replace(d, thing("f")), nullptr);

    TovTypedGroup<Thing> full(2);
    full.add(a);
    full.add(b);
    // The return value does not tell whether the member got in: a full group returns c just as one
    // with room would. Compare the slots or length to find out.
    EXPECT_EQ(full.add(c), c);  // refused, but handed back
    EXPECT_EQ(full.insert(0, d), d);
    EXPECT_EQ(names(full), (std::vector<std::string>{"a", "b"}));

    full.clear();
    EXPECT_EQ(full.length, 0);
    EXPECT_EQ(a->exists, true);  // clear neither kills nor destroys
}

TEST(Group, BoundedRecycleRotates) {
    // Both values of the revive flag must rotate through the members alike; the flag decides just
    // whether the member handed out is revived.
    for (bool revive : {true, false}) {
        TovTypedGroup<Thing> g(3);
        std::vector<std::shared_ptr<Thing>> made;
        // Below the limit of 3 each call makes a new member, so these three calls fill slots 0 to
        // 2 in order.
        for (int i = 0; i < 3; ++i) made.push_back(g.recycle<Thing>());
        for (auto& m : made) EXPECT_EQ(m->revived, 0);  // new members are not revived
        EXPECT_EQ(g.length, 3);
        // At the limit the group hands out its members in turn, starting at slot 0, although all
        // of them still exist. The fourth of these calls wraps round to slot 0 again.
        EXPECT_EQ(g.recycle<Thing>(nullptr, false, revive), made[0]);
        EXPECT_EQ(g.recycle<Thing>(nullptr, false, revive), made[1]);
        EXPECT_EQ(g.recycle<Thing>(nullptr, false, revive), made[2]);
        EXPECT_EQ(g.recycle<Thing>(nullptr, false, revive), made[0]);
        // made[0] was handed out by the first and the fourth rotating call, hence two revives, or
        // none with the flag off.
        EXPECT_EQ(made[0]->revived, revive ? 2 : 0);
        EXPECT_EQ(g.length, 3);
    }
    // A slot emptied without splicing gets a fresh member instead of nothing.
    TovTypedGroup<Thing> g(1);
    auto first = g.recycle<Thing>();
    // The slot stays, so length is still 1 and equal to the limit: the next recycle rotates onto
    // an empty slot.
    g.remove(first);
    auto fresh = g.recycle<Thing>();
    ASSERT_NE(fresh, nullptr);
    // first is still held here, so the new member cannot share its address and the comparison is
    // meaningful.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(g.member(0), fresh);
}

// Without a limit, recycle looks for a member that does not exist any more before it makes one.
// The search goes in slot order, so sub in slot 0 comes before plain in slot 1.
TEST(Group, GrowingRecycleReusesDeadMembersByClass) {
    TovTypedGroup<Thing> g;
    auto sub = std::make_shared<SubThing>();
    auto plain = thing("plain");
    g.add(sub);
    g.add(plain);
    sub->kill();
    plain->kill();

    EXPECT_EQ(g.recycle<Thing>(), sub);  // a subclass counts
    EXPECT_EQ(sub->revived, 1);
    // Puts a dead SubThing ahead of plain again, which the forced search has to pass over because
    // its class is not exactly Thing.
    sub->kill();
    EXPECT_EQ(g.recycle<Thing>(nullptr, true), plain);  // force: exactly the class
    EXPECT_EQ(plain->revived, 1);
    EXPECT_EQ(g.getFirstAvailable(true), nullptr);  // no class: a forced search finds nothing

    // Leaves slot 1 empty and sub dead in slot 0. sub is no match for a forced Thing, so a new
    // member has to be made.
    g.remove(plain);
    auto made = g.recycle<Thing>(nullptr, true);  // nothing available: made, put into the empty slot
    EXPECT_NE(made, sub);
    EXPECT_EQ(made->revived, 0);
    EXPECT_EQ(g.member(1), made);
    EXPECT_EQ(g.recycle(), sub);      // no class: the first member that does not exist
    EXPECT_EQ(g.recycle(), nullptr);  // nothing to reuse and no class or factory to make one
    EXPECT_EQ(g.recycleCreateObject(), nullptr);
    // The calls that returned null added no slot, and the member made above went into an existing
    // one.
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(g.recycle([] { return thing("f"); })->name, "f");
}

// alive and exists are separate flags: kill clears both, set_alive just the first. The searches
// differ in which flag they read.
TEST(Group, CountsAndFirsts) {
    TovTypedGroup<Thing> g;
    auto a = thing("a"), b = thing("b"), c = thing("c");
    g.add(a);
    g.add(b);
    g.add(c);
    b->set_alive(false);  // not alive, still existing
    c->kill();
    EXPECT_EQ(g.countLiving(), 1);
    EXPECT_EQ(g.countDead(), 2);
    // b comes before c and is not alive, which is enough here even though b still exists.
    EXPECT_EQ(g.getFirstDead(), b);
    EXPECT_EQ(g.getFirstAlive(), a);
    a->kill();
    // a no longer exists, while b does in spite of not being alive, so b is the first.
    EXPECT_EQ(g.getFirstExisting(), b);
    // Available means not existing: a and c both qualify, and a has the lower slot.
    EXPECT_EQ(g.getFirstAvailable<Thing>(), a);
}

TEST(Group, WalksRecurseAndTolerateChanges) {
    TovGroup outer;
    auto inner = std::make_shared<TovTypedGroup<Thing>>();
    auto a = thing("a"), b = thing("b"), x = thing("x");
    inner->add(a);
    inner->add(b);
    outer.add(x);
    outer.add(inner);

    std::vector<std::string> seen;
    // The inner group is no Thing, so the cast gives null and the walk's visit to the group itself
    // is logged as "group".
    auto label = [&](const std::shared_ptr<TovBasic>& m) {
        auto t = std::dynamic_pointer_cast<Thing>(m);
        seen.push_back(t ? t->name : "group");
    };
    outer.forEach(label, true);
    // A nested group's members come before the group itself, so a callback sees the contents first
    // and their container last.
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "a", "b", "group"}));

    seen.clear();
    outer.forEach(label);  // no recursion
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "group"}));

    // Members appended during a walk are reached; a member removed during the walk is not freed mid-call.
    TovTypedGroup<Thing> g;
    g.add(a);
    g.add(b);
    std::vector<std::string> walked;
    // The group is changed from inside its own walk. After the call for a at slot 0 the slots are
    // b, x; the walk goes on at slot 1 and finds x.
    g.forEach([&](const std::shared_ptr<Thing>& m) {
        walked.push_back(m->name);
        if (m == a) {
            g.remove(a, true);
            g.add(x);
        }
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "x"}));  // b moved to slot 0, which the walk had passed

    // A typed walk hands on only members of its type (others can arrive through the untyped layer).
    std::vector<std::string> typed;
    TovTypedGroup<Thing> holder;
    holder.add(a);
    holder.TovGroup::add(std::make_shared<TovBasic>());
    holder.forEach([&](const std::shared_ptr<Thing>& m) { typed.push_back(m->name); });
    EXPECT_EQ(typed, (std::vector<std::string>{"a"}));
}

TEST(Group, ForEachOfTypeRecursesIntoEveryGroup) {
    // Typed on the base class so that it can hold both plain members and another group.
    TovTypedGroup<TovBasic> outer;
    auto inner = std::make_shared<TovGroup>();
    inner->add(std::make_shared<SubThing>());
    inner->add(thing("t"));
    outer.add(std::make_shared<SubThing>());
    outer.add(inner);
    int subs = 0;
    outer.forEachOfType<SubThing>([&](const std::shared_ptr<SubThing>&) { subs++; }, true);
    // One SubThing sits directly in outer and one in inner. The Thing in inner is not counted, as
    // a base class object is no SubThing.
    EXPECT_EQ(subs, 2);
    subs = 0;
    outer.forEachOfType<SubThing>([&](const std::shared_ptr<SubThing>&) { subs++; });
    EXPECT_EQ(subs, 1);
}

TEST(Group, UpdateDrawSkipFlagsAndLifecycleReachesMembers) {
    struct Counter : TovBasic {
        int updates = 0, draws = 0;
        void update(double) override { updates++; }
        void draw() override { draws++; }
    };
    TovTypedGroup<Counter> g;
    auto on = std::make_shared<Counter>(), inactive = std::make_shared<Counter>(), hidden = std::make_shared<Counter>(),
         gone = std::make_shared<Counter>();
    // The list copies the pointers, not the counters, so the flags set below still reach the
    // members the group holds.
    for (auto& c : {on, inactive, hidden, gone}) g.add(c);
    inactive->set_active(false);
    hidden->set_visible(false);
    gone->set_exists(false);
    g.update(0.016);
    g.draw();
    EXPECT_EQ(on->updates + on->draws, 2);
    EXPECT_EQ(inactive->updates, 0);
    // Each flag stops one thing: active the update, visible the drawing. A member that does not
    // exist gets neither.
    EXPECT_EQ(inactive->draws, 1);
    EXPECT_EQ(hidden->updates, 1);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(gone->updates + gone->draws, 0);

    // kill and revive act on the members and on the group itself, so the checks look at both.
    g.kill();
    EXPECT_FALSE(on->exists);
    EXPECT_FALSE(g.exists);
    g.revive();
    EXPECT_TRUE(gone->exists);  // revive reaches every member that does not exist
    EXPECT_TRUE(g.alive);
}

// all keeps the members alive after the group lets them go, so their counters can still be read.
TEST(Group, LoweringMaxSizeDestroysTheCutMembersAndDestroyEndsTheGroup) {
    TovTypedGroup<Thing> g;
    std::vector<std::shared_ptr<Thing>> all;
    for (int i = 0; i < 5; ++i) all.push_back(g.add(thing(std::to_string(i))));
    g.set_maxSize(2);
    EXPECT_EQ(g.length, 2);
    EXPECT_EQ(g.members->size(), 2u);
    // Slots 2, 3 and 4 were cut, and each of those members was destroyed exactly once.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(all[i]->destroyed, i >= 2 ? 1 : 0);
    // Raising the limit makes room but brings nothing back.
    g.set_maxSize(5);
    EXPECT_EQ(g.length, 2);

    // Leaves slot 0 empty, so destroy also has to cope with a slot that holds no member.
    g.remove(all[0]);
    g.destroy();
    EXPECT_EQ(g.members, nullptr);
    EXPECT_EQ(all[1]->destroyed, 1);
    EXPECT_EQ(all[0]->destroyed, 0);  // no longer a member
    g.destroy();                      // a second destroy does nothing further
    EXPECT_FALSE(g.exists);
}

TEST(Group, IteratorIsFixedToItsLengthAndSkipsEmptyAndFiltered) {
    TovTypedGroup<Thing> g;
    auto a = thing("a"), b = thing("b"), c = thing("c");
    g.add(a);
    g.add(b);
    g.add(c);
    g.remove(b);
    // The iterator takes the length now, 3, counting the empty slot, but reads each slot when it
    // gets there. The filter rejects c.
    auto it = g.iterator([](const std::shared_ptr<Thing>& t) { return t->name != "c"; });
    g.add(thing("late"));                      // fills the empty slot 1: reached
    g.TovGroup::insert(3, thing("appended"));  // past the iterator's length: not reached
    std::vector<std::string> seen;
    while (it.hasNext()) seen.push_back(it.next()->name);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "late"}));
    // An iterator that has run out returns null, so callers need hasNext to know when to stop.
    EXPECT_EQ(it.next(), nullptr);
}

TEST(Group, SortIsStableAndSeesEmptySlots) {
    TovTypedGroup<Thing> g;
    for (auto n : {"b1", "a", "b2", "c"}) g.add(thing(n));
    // Empties the last slot without shortening the list, so the comparison is handed null pointers
    // and must check for them before it looks at a member.
    g.remove(g.member(3));
    int nullsSeen = 0;
    // The comparison gets the sort order as its first argument and returns it unchanged to put x
    // first, negated to put y first, or 0 for a tie.
    g.sort([&](int order, const std::shared_ptr<TovBasic>& x, const std::shared_ptr<TovBasic>& y) {
        if (!x || !y) {
            nullsSeen++;
            return x ? order : (y ? -order : 0);  // empty slots last
        }
        char cx = static_cast<Thing&>(*x).name[0], cy = static_cast<Thing&>(*y).name[0];
        // Compares first letters alone: b1 and b2 tie, so their order in the result shows whether
        // the sort is stable.
        return cx < cy ? order : (cx > cy ? -order : 0);
    });
    EXPECT_GT(nullsSeen, 0);
    EXPECT_EQ(names(g), (std::vector<std::string>{"a", "b1", "b2", "-"}));
}

TEST(Group, ResolveGroupAndOverlapWalk) {
    TovGroup g;
    TovBasic plain;
    EXPECT_EQ(TovGroup::resolveGroup(&g), &g);
    EXPECT_EQ(TovGroup::resolveGroup(&plain), nullptr);
    EXPECT_EQ(TovGroup::resolveGroup(nullptr), nullptr);

    auto a = thing("a"), b = thing("b"), c = thing("c");
    g.add(a);
    g.add(b);
    g.add(c);
    std::vector<std::string> asked;
    // Logs each member it is asked about and reports a hit for b alone, so the log shows how far
    // the walk went.
    auto hitB = [&](const std::shared_ptr<TovBasic>& m, double, double, bool, const std::shared_ptr<TovCamera>&) {
        asked.push_back(static_cast<Thing&>(*m).name);
        return m == b;
    };
    EXPECT_TRUE(TovGroup::overlaps(hitB, &g, 0, 0, false, nullptr));
    // The walk stops at the first hit: c is not asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(TovGroup::overlaps(hitB, nullptr, 0, 0, false, nullptr));
}

TEST(Group, GetRandomPicksWithinTheRange) {
    // The generator is static state shared with other tests, so it is swapped for a seeded one,
    // which makes the picks repeatable, and put back at the end.
    auto saved = TovG::random;
    TovG::random = std::make_shared<math::TovRandom>(12345);
    TovTypedGroup<Thing> g;
    for (auto n : {"a", "b", "c", "d"}) g.add(thing(n));
    for (int i = 0; i < 20; ++i) {
        // The arguments are a start slot and a count: slots 1 and 2 hold b and c.
        auto m = g.getRandom(1, 2);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->name == "b" || m->name == "c") << m->name;
    }
    EXPECT_EQ(g.getRandom(-3, 0) != nullptr, true);  // whole group
    TovG::random = saved;
}
