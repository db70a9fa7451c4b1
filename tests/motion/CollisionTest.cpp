/*
 * Checks how overlapping objects are pushed apart and how the quad tree finds the pairs to test. A
 * query sets the static divisions, takes a root from the cache, loads the objects, executes and
 * gives the root back. For a pair it finds, the process callback decides whether it counts, and
 * only then is the notify callback told. Separation works from the movement since the last
 * position, so the tests place objects with an old and a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tovrina/TovObject.h"
#include "tovrina/group/TovGroup.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/system/TovLinkedList.h"
#include "tovrina/system/TovQuadTree.h"

using tovrina::TovBasic;
using tovrina::TovObject;
using tovrina::system::TovLinkedList;
using tovrina::system::TovQuadTree;
using Group = tovrina::group::TovTypedGroup<TovBasic>;

namespace {

// An object that has moved from `last` to its position in this step.
std::shared_ptr<TovObject> moved(double lastX, double lastY, double x, double y, double w = 10, double h = 10) {
    // The object is created at its old position and only x and y are changed afterwards, so x -
    // lastX remains as the movement that separation relies on.
    auto o = TovObject::create(lastX, lastY, w, h);
    o->x = x;
    o->y = y;
    return o;
}

// One query over the given world bounds, as the engine's overlap does.
bool query(TovBasic* a, TovBasic* b, TovQuadTree::NotifyCallback notify, TovQuadTree::ProcessCallback process,
           double w = 260, double h = 276, int divisions = 6) {
    // A group tested against itself is passed as one list; the tree then pairs its members with
    // each other.
    if (b == a) b = nullptr;
    // recycle() works out the smallest node size from this static value, so it has to be set
    // first.
    TovQuadTree::divisions = divisions;
    TovQuadTree* root = TovQuadTree::recycle(-10, -10, w, h);
    root->load(a, b, std::move(notify), std::move(process));
    bool result = root->execute();
    root->destroy();
    return result;
}

bool collide(TovBasic* a, TovBasic* b, TovQuadTree::NotifyCallback notify = nullptr) {
    // With separate as the process callback, notify runs only for pairs that were really pushed
    // apart.
    return query(a, b, std::move(notify), TovObject::separate);
}

}  // namespace

TEST(Collision, EqualMassesShareTheOverlapAndVelocities) {
    for (double e : {0.0, 1.0}) {
        // The right edge of a reaches 12 and b starts at 11, so the overlap of 1 is split into 0.5
        // each. With equal masses and no elasticity both take the average speed 50; with full
        // elasticity they swap speeds, 0 and 100.
        auto a = moved(0, 0, 2, 0);
        a->velocity->set_x(100);
        auto b = moved(11, 0, 11, 0);
        a->elasticity = b->elasticity = e;
        EXPECT_TRUE(collide(a.get(), b.get()));
        EXPECT_EQ(a->x, 1.5);
        EXPECT_EQ(b->x, 11.5);
        EXPECT_EQ(a->velocity->get_x(), e == 0 ? 50 : 0);
        EXPECT_EQ(b->velocity->get_x(), e == 0 ? 50 : 100);
        EXPECT_EQ(a->touching, TovObject::RIGHT);
        EXPECT_EQ(b->touching, TovObject::LEFT);
    }
}

TEST(Collision, OverlapBeyondTheMovementIsNotResolved) {
    auto a = moved(0, 0, 2, 0);
    auto deep = moved(5, 0, 5, 0);  // overlap 7 > 2 + 0 + 4
    EXPECT_FALSE(TovObject::separate(a.get(), deep.get()));
    EXPECT_EQ(a->touching, 0);
    // The limit itself is still accepted: 6 is not greater than 2 + 0 + 4. The failed attempt
    // before left a at x = 2, so it can be used again.
    auto shallow = moved(6, 0, 6, 0);  // overlap 6
    EXPECT_TRUE(TovObject::separate(a.get(), shallow.get()));
}

TEST(Collision, NoRelativeMovementNoSeparation) {
    auto a = moved(0, 0, 3, 3);
    auto b = moved(8, 8, 11, 11);  // same movement on both axes
    EXPECT_FALSE(TovObject::separate(a.get(), b.get()));
    EXPECT_EQ(a->touching | b->touching, 0);
}

TEST(Collision, LandingOnAMovingPlatformCarriesAlong) {
    for (bool drag : {true, false}) {
        // The hero's feet reach 15 and the platform's top is at 12, so he is lifted by 3 to y = 2.
        // The immovable platform keeps its place and passes on its vertical speed -7; its own
        // movement of 3 in x is added to the hero only when dragging is on.
        auto hero = moved(0, 0, 0, 5);
        hero->velocity->set_y(50);
        hero->collisonXDrag = drag;
        auto platform = moved(0, 12, 3, 12, 30, 4);
        platform->immovable = true;
        platform->velocity->set_y(-7);
        EXPECT_TRUE(collide(hero.get(), platform.get()));
        EXPECT_EQ(hero->y, 2);
        EXPECT_EQ(hero->velocity->get_y(), -7);
        EXPECT_EQ(hero->x, drag ? 3 : 0);
        EXPECT_TRUE(hero->isTouching(TovObject::FLOOR));
        EXPECT_EQ(platform->touching, TovObject::UP);
        EXPECT_EQ(platform->y, 12);
    }
}

TEST(Collision, ImmovablePairsAreUntouched) {
    auto a = moved(0, 0, 2, 0);
    auto b = moved(11, 0, 11, 0);
    a->immovable = b->immovable = true;
    EXPECT_FALSE(collide(a.get(), b.get()));
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->touching | b->touching, 0);
    // Touching flags alone are still set for them.
    EXPECT_TRUE(TovObject::updateTouchingFlags(a.get(), b.get()));
    EXPECT_EQ(a->touching, TovObject::RIGHT);
    EXPECT_EQ(a->x, 2);
}

TEST(Collision, OneWayMasks) {
    auto wall = moved(10, 0, 10, 0);
    wall->immovable = true;
    // The wall ignores contact on its left side only. From the left, an overlap of 1 stays as it
    // is; from the right, the same overlap is resolved from 19 to 20.
    wall->allowCollisions = TovObject::ANY & ~TovObject::LEFT;
    auto fromLeft = moved(-2, 0, 1, 0);
    EXPECT_FALSE(TovObject::separate(fromLeft.get(), wall.get()));
    EXPECT_EQ(fromLeft->x, 1);
    EXPECT_EQ(fromLeft->touching, 0);
    auto fromRight = moved(22, 0, 19, 0);
    EXPECT_TRUE(TovObject::separate(fromRight.get(), wall.get()));
    EXPECT_EQ(fromRight->x, 20);
    EXPECT_EQ(fromRight->touching, TovObject::LEFT);
}

TEST(Collision, XBeforeYSlidesAlongAWall) {
    // Both axes moved by 2. Separating x first puts the right edge at 11, exactly on the wall, so
    // nothing is left to resolve in y. In the other order the hero could be stopped vertically by
    // a wall he only brushes.
    auto hero = moved(0, 0, 2, 2);
    auto wall = moved(11, -50, 11, -50, 10, 100);
    wall->immovable = true;
    EXPECT_TRUE(collide(hero.get(), wall.get()));
    EXPECT_EQ(hero->x, 1);
    EXPECT_EQ(hero->y, 2);  // the y test sees the x separation and lets the hero slide
    EXPECT_EQ(hero->touching, TovObject::RIGHT);
}

namespace {

// Stands in for a tile map: one immovable tile under whatever it is asked about, and a record of
// the hand-offs.
class OneTileMap : public TovObject {
public:
    std::shared_ptr<TovObject> tile = moved(11, 0, 11, 0);
    std::vector<bool> flips;
    static std::shared_ptr<OneTileMap> create() {
        std::shared_ptr<OneTileMap> map(new OneTileMap());
        map->init(0, 0, 100, 100);
        map->tovrinaType = TILEMAP;
        map->immovable = true;
        map->tile->immovable = true;
        return map;
    }
    // The tile takes the map's place in the pair. With flip set, the map was the second object, so
    // the tile must be second too; otherwise the callback would treat the wrong object as the
    // first.
    bool overlapsWithCallback(TovObject* object, const SeparateCallback& callback, bool flip,
                              tovrina::math::TovPoint*) override {
        flips.push_back(flip);
        return flip ? callback(object, tile.get()) : callback(tile.get(), object);
    }
};

}  // namespace

TEST(Collision, TileMapsHandThePairToTheirTiles) {
    auto map = OneTileMap::create();
    auto hero = moved(0, 0, 2, 0);
    EXPECT_TRUE(TovObject::separate(hero.get(), map.get()));  // x, then y: two hand-offs, flipped
    EXPECT_EQ(map->flips, (std::vector<bool>{true, true}));
    EXPECT_EQ(hero->x, 1);  // pushed back by the tile, which keeps its place
    EXPECT_EQ(map->tile->x, 11);
    EXPECT_EQ(map->tile->touching, TovObject::LEFT);

    // The tile covers 11 to 21 and the object arrives at 19, so it is moved by 2 to 21.
    auto other = moved(22, 0, 19, 0);
    map->flips.clear();
    EXPECT_TRUE(TovObject::separate(map.get(), other.get()));  // the tile is the first object
    EXPECT_EQ(map->flips, (std::vector<bool>{false, false}));
    EXPECT_EQ(other->x, 21);

    // Two immovable objects stop before any hand-off; touching flags are handed down regardless.
    other->immovable = true;
    map->flips.clear();
    EXPECT_FALSE(TovObject::separate(map.get(), other.get()));
    EXPECT_TRUE(map->flips.empty());
    EXPECT_FALSE(TovObject::updateTouchingFlags(other.get(), map.get()));  // apart by now: no flags
    EXPECT_EQ(map->flips, (std::vector<bool>{true, true}));
}

TEST(QuadTree, SmallestNodeSizeAndSubdivision) {
    TovQuadTree::divisions = 6;
    TovQuadTree* root = TovQuadTree::recycle(-10, -10, 260, 276);
    // 260 + 276 is 536; divided by 2 * 6 it is 44.67, cut to 44. With one division a 100 x 100
    // world gives 100, and a node must be larger than that to split.
    EXPECT_EQ(TovQuadTree::_min, 44);
    EXPECT_TRUE(root->_canSubdivide);
    root->destroy();
    TovQuadTree::divisions = 1;
    root = TovQuadTree::recycle(0, 0, 100, 100);
    EXPECT_FALSE(root->_canSubdivide);
    root->destroy();
    TovQuadTree::divisions = 0;  // no valid count: treated as one division
    root = TovQuadTree::recycle(0, 0, 100, 100);
    EXPECT_FALSE(root->_canSubdivide);
    root->destroy();
}

TEST(QuadTree, VisitsParentThenNorthWestNorthEastSouthEastSouthWest) {
    // World (-10,-10) 260x276: midpoints 120 and 128. Pairs in each quadrant, added SW first.
    std::vector<std::shared_ptr<TovObject>> objects;
    auto group = std::make_shared<Group>();
    std::vector<std::string> names;
    auto pair = [&](const char* name, double x, double y) {
        for (int i = 0; i < 2; ++i) {
            auto o = TovObject::create(x + i * 2, y, 4, 4);
            // The callbacks receive only the objects, so health carries the index into names. It
            // is set before the name is pushed, while the size still equals that index.
            o->health = static_cast<double>(names.size());
            names.push_back(name);
            objects.push_back(o);
            group->add(o);
        }
    };
    pair("sw", 10, 200);
    pair("se", 200, 200);
    pair("ne", 200, 10);
    pair("nw", 10, 10);
    auto whole = TovObject::create(-20, -20, 300, 300);  // covers the root: met in the root first
    whole->health = static_cast<double>(names.size());
    names.push_back("root");
    group->add(whole);
    std::vector<std::string> order;
    query(
        group.get(), nullptr,
        [&](TovObject* a, TovObject* b) {
            std::string na = names[static_cast<size_t>(a->health)], nb = names[static_cast<size_t>(b->health)];
            // The two objects of a pair are 4 wide and 2 apart, so they meet each other once.
            // Meetings with the large object are skipped because they say nothing about the
            // quadrant order.
            if (na != "root" && nb != "root") order.push_back(na);
        },
        nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"nw", "ne", "se", "sw"}));
}

TEST(QuadTree, FilesByQuadrantAndNewQuadrantsStartWithTheirParentsObjects) {
    // World (-10,-10) 260x276: the root's midlines are x = 120 and y = 128.
    auto listA = [](TovQuadTree* node) {
        std::vector<TovObject*> out;
        // A list head can exist without an object, so the walk stops at an empty entry as well as
        // at the end.
        for (TovLinkedList* e = node->_headA; e && e->object; e = e->next) out.push_back(e->object);
        return out;
    };
    // Returns the loaded root for inspection. The caller must destroy it, and the object has to
    // outlive it because the lists hold plain pointers.
    auto fileAlone = [](TovObject* object) {
        TovQuadTree::divisions = 6;
        TovQuadTree* root = TovQuadTree::recycle(-10, -10, 260, 276);
        root->load(object);
        return root;
    };
    auto onMidline = TovObject::create(120, 10, 4, 4);  // left edge on the midline: not inside the west half
    TovQuadTree* root = fileAlone(onMidline.get());
    EXPECT_EQ(root->_northWestTree, nullptr);
    EXPECT_NE(root->_northEastTree, nullptr);
    root->destroy();
    // It spans 118 to 122 across x = 120 but stays above y = 128, so it is filed in both northern
    // quadrants and in no southern one.
    auto straddling = TovObject::create(118, 10, 4, 4);
    root = fileAlone(straddling.get());
    EXPECT_NE(root->_northWestTree, nullptr);
    EXPECT_NE(root->_northEastTree, nullptr);
    EXPECT_EQ(root->_southWestTree, nullptr);
    root->destroy();

    // The northern quadrants exist before `whole` is filed and receive it from the root; the
    // south-east ones are made afterwards and start with it.
    auto whole = TovObject::create(-20, -20, 300, 300);
    auto late = TovObject::create(200, 200, 4, 4);
    auto group = std::make_shared<Group>();
    // The order of adding matters: the first two create the northern quadrants, the third covers
    // the whole world, and only the last needs a south-eastern one.
    for (auto& o : {onMidline, straddling, whole, late}) group->add(o);
    TovQuadTree::divisions = 6;
    root = TovQuadTree::recycle(-10, -10, 260, 276);
    root->load(group.get());
    using List = std::vector<TovObject*>;
    EXPECT_EQ(listA(root), List{whole.get()});
    EXPECT_EQ(listA(root->_northWestTree), List{whole.get()});
    EXPECT_EQ(listA(root->_northEastTree), List{whole.get()});
    ASSERT_NE(root->_southEastTree, nullptr);
    EXPECT_EQ(listA(root->_southEastTree), List{whole.get()});
    // `late` lies in the 32.5 x 34.5 leaf at (185, 197), two levels further down.
    TovQuadTree* lateLeaf = root->_southEastTree->_southEastTree;
    ASSERT_NE(lateLeaf, nullptr);
    lateLeaf = lateLeaf->_northWestTree;
    ASSERT_NE(lateLeaf, nullptr);
    // Halving 260 x 276 gives 130 x 138, then 65 x 69, then 32.5 x 34.5, the first size with
    // neither side above the limit of 44.
    EXPECT_FALSE(lateLeaf->_canSubdivide);
    EXPECT_EQ(listA(lateLeaf), (List{whole.get(), late.get()}));
    EXPECT_EQ(root->_southWestTree, nullptr);
    root->destroy();
}

TEST(QuadTree, CachedNodesAreReusedOnASecondQuery) {
    auto group = std::make_shared<Group>();
    // Neighbours are 12 apart and 14 wide, and mostly 40 apart and 44 high, so many pairs overlap
    // and the process callback below does run.
    for (int i = 0; i < 20; ++i) group->add(TovObject::create(i * 12.0, (i % 5) * 40.0, 14, 44));
    // This first query fills the caches with as many nodes as the layout needs. Other tests may
    // have filled them already, so the counts are compared with each other and not with fixed
    // numbers.
    query(group.get(), nullptr, nullptr, nullptr);
    int32_t trees = TovQuadTree::_NUM_CACHED_QUAD_TREES;
    int32_t lists = TovLinkedList::_NUM_CACHED_TOV_LIST;
    EXPECT_GT(trees, 1);
    int32_t minDuringQuery = trees;
    query(
        group.get(), nullptr, [&](TovObject*, TovObject*) {},
        [&](TovObject*, TovObject*) {
            // The process callback runs while the tree is in use, which is the only time the cache
            // can be seen with nodes missing.
            minDuringQuery = std::min(minDuringQuery, TovQuadTree::_NUM_CACHED_QUAD_TREES);
            return false;
        });
    EXPECT_EQ(TovQuadTree::_NUM_CACHED_QUAD_TREES, trees);  // nothing new constructed
    EXPECT_EQ(TovLinkedList::_NUM_CACHED_TOV_LIST, lists);
    EXPECT_LT(minDuringQuery, trees);  // the nodes were taken from the cache
}

TEST(QuadTree, WhoTakesPart) {
    auto a = moved(0, 0, 2, 0);
    auto b = moved(11, 0, 11, 0);
    int calls = 0;
    auto count = [&](TovObject*, TovObject*) { ++calls; };
    b->allowCollisions = TovObject::NONE;
    EXPECT_FALSE(query(a.get(), b.get(), count, nullptr));
    b->allowCollisions = TovObject::ANY;
    b->kill();
    EXPECT_FALSE(query(a.get(), b.get(), count, nullptr));
    b->revive();
    // A process callback that returns false rejects the pair: notify is not called and the query
    // reports no overlap.
    EXPECT_FALSE(query(a.get(), b.get(), count, [](TovObject*, TovObject*) { return false; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(query(a.get(), b.get(), count, nullptr));
    EXPECT_EQ(calls, 1);

    auto outside = moved(500, 500, 502, 500);
    auto partner = moved(511, 500, 511, 500);
    // In a tree that can split, these objects lie in none of the quadrants and are dropped. A root
    // that cannot split keeps what it is given without looking at its bounds, so there the pair is
    // found.
    EXPECT_FALSE(query(outside.get(), partner.get(), count, nullptr));
    EXPECT_TRUE(query(outside.get(), partner.get(), count, nullptr, 100, 100, 1));  // root cannot subdivide

    auto single = std::make_shared<Group>();
    single->add(TovObject::create(0, 0, 5, 5));
    EXPECT_FALSE(query(single.get(), single.get(), count, nullptr));
    auto empty = std::make_shared<Group>();
    EXPECT_FALSE(query(empty.get(), nullptr, count, nullptr));
}

TEST(QuadTree, ListReleaseReturnsTheWholeChainOnce) {
    TovLinkedList* first = TovLinkedList::recycle();
    first->next = TovLinkedList::recycle();
    first->next->next = TovLinkedList::recycle();
    TovLinkedList* second = first->next;
    TovLinkedList* third = second->next;
    // Taken after the three recycle() calls, since those may themselves remove entries from the
    // cache.
    TovLinkedList* before = TovLinkedList::_cachedListsHead;
    int32_t count = TovLinkedList::_NUM_CACHED_TOV_LIST;
    first->destroy();
    EXPECT_EQ(TovLinkedList::_NUM_CACHED_TOV_LIST, count + 3);
    EXPECT_EQ(TovLinkedList::_cachedListsHead, first);
    // The chain keeps its inner links and only its tail is joined to the old cache head. Released
    // entries stay in the cache instead of being freed, so they can still be read here.
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->next, third);
    EXPECT_EQ(third->next, before);
    EXPECT_FALSE(second->exists);
    // Joining a cached entry to the cache a second time would link the list back into itself and
    // add to the count again; the cleared exists flag marks it as already released.
    second->destroy();  // already cached: nothing changes
    EXPECT_EQ(TovLinkedList::_NUM_CACHED_TOV_LIST, count + 3);
    EXPECT_EQ(second->next, third);
}
