/*
 * Checks the object pool, the release helpers and the pooled label-value pair with small local
 * types that record what was done to them. Objects enter a pool through put, putUnsafe or
 * preAllocate and leave through get, and get_length counts the available ones, not the array
 * slots. The helpers destroy, dispose, put or detach what they are given and cope with null input.
 * The label-value pool is shared, so its test clears it before counting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tovrina/util/ITovDestroyable.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovPool.h"

using tovrina::util::LabelValuePair;
using tovrina::util::TovDestroyUtil;
using tovrina::util::TovPool;

namespace {

// Counters instead of flags, so that one call can be told from two.
struct Counted : tovrina::util::ITovDestroyable {
    int destroyed = 0;
    int puts = 0;
    void destroy() override { ++destroyed; }
    void put() { ++puts; }
};

using Pool = TovPool<Counted>;

}  // namespace

TEST(TovPool, EmptyGetMakesAFreshObjectOutsideThePool) {
    Pool pool;
    auto a = pool.get();
    ASSERT_TRUE(a);
    EXPECT_EQ(pool.get_length(), 0);
    pool.putUnsafe(a);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->destroyed, 1);
}

TEST(TovPool, LastInFirstOut) {
    Pool pool;
    auto a = std::make_shared<Counted>();
    auto b = std::make_shared<Counted>();
    pool.put(a);
    pool.put(b);
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get_length(), 0);
}

// get lowers the available length but leaves the object in its slot. After b is taken the length
// is 1 while b still sits at index 1, so the duplicate search has to ignore matches at or past the
// length, or b could not come back.
TEST(TovPool, GuardedPutIgnoresAvailableObjectsButAcceptsStaleOnes) {
    Pool pool;
    auto a = std::make_shared<Counted>();
    auto b = std::make_shared<Counted>();
    pool.put(a);
    pool.put(a);  // already available: neither stored nor destroyed again
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->destroyed, 1);

    pool.put(b);
    EXPECT_EQ(pool.get(), b);  // b's slot is now stale
    pool.put(b);               // found only in the stale zone: accepted
    EXPECT_EQ(pool.get_length(), 2);
    EXPECT_EQ(b->destroyed, 2);
    pool.put(nullptr);
    EXPECT_EQ(pool.get_length(), 2);
}

// putUnsafe makes no duplicate search, so one object can fill two slots and two callers would then
// share it.
TEST(TovPool, UnsafePutTwiceHandsTheObjectOutTwice) {
    Pool pool;
    auto a = std::make_shared<Counted>();
    pool.putUnsafe(a);
    pool.putUnsafe(a);
    EXPECT_EQ(pool.get_length(), 2);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get(), a);
}

TEST(TovPool, PreAllocateAndClear) {
    Pool pool;
    pool.preAllocate(0);
    pool.preAllocate(-3);
    EXPECT_EQ(pool.get_length(), 0);
    pool.preAllocate(2);
    EXPECT_EQ(pool.get_length(), 2);
    auto taken = pool.get();
    EXPECT_EQ(taken->destroyed, 0);  // preallocated objects are not destroyed

    // One of the two objects was taken, so the length is 1, yet clear returns the whole array of
    // 2. The last slot is handed out first, which is why taken is at index 1.
    auto old = pool.clear();
    EXPECT_EQ(pool.get_length(), 0);
    ASSERT_EQ(old.size(), 2u);  // the stale entry comes back too
    EXPECT_EQ(old[1], taken);
    EXPECT_TRUE(pool._pool.empty());
}

TEST(TovDestroyUtil, NullSafeAndEmptiesArrays) {
    std::shared_ptr<Counted> none;
    EXPECT_EQ(TovDestroyUtil::destroy(none), nullptr);
    std::vector<std::shared_ptr<Counted>>* noArray = nullptr;
    EXPECT_EQ(TovDestroyUtil::destroyArray(noArray), nullptr);

    auto a = std::make_shared<Counted>();
    auto b = std::make_shared<Counted>();
    auto array =
        std::make_shared<std::vector<std::shared_ptr<Counted>>>(std::vector<std::shared_ptr<Counted>>{a, nullptr, b});
    // The null between a and b is skipped. The caller's own pointer keeps the vector alive, so its
    // emptiness can be read after the call.
    EXPECT_EQ(TovDestroyUtil::destroyArray(array), nullptr);
    EXPECT_TRUE(array->empty());
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(b->destroyed, 1);

    std::vector<std::shared_ptr<Counted>> plain{a, nullptr};
    TovDestroyUtil::putArray(plain);
    EXPECT_TRUE(plain.empty());
    EXPECT_EQ(a->puts, 1);

    // The usual release-and-clear statement.
    std::shared_ptr<Counted> field = a;
    field = TovDestroyUtil::destroy(field);
    EXPECT_EQ(field, nullptr);
    // One destroy came from destroyArray and one from the line above; putArray called put and
    // added none.
    EXPECT_EQ(a->destroyed, 2);
}

namespace {
struct FakeBitmap {
    int width;
    int height;
    bool disposed = false;
    void dispose() { disposed = true; }
};
struct FakeChild;
// contains searches nested containers, but removeChild looks at direct children alone, so a true
// answer from contains does not mean removeChild will find the child.
struct FakeContainer {
    std::vector<FakeChild*> children;
    std::vector<FakeContainer*> nested;
    bool contains(FakeChild* c) const {
        for (auto* k : children) {
            if (k == c) return true;
        }
        for (auto* n : nested) {
            if (n->contains(c)) return true;
        }
        return false;
    }
    void removeChild(FakeChild* c) {
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i] == c) {
                children.erase(children.begin() + static_cast<long>(i));
                return;
            }
        }
    }
};
struct FakeChild {};
}  // namespace

TEST(TovDestroyUtil, DisposeIfNotEqualKeepsOnlyAnExactSize) {
    auto b = std::make_shared<FakeBitmap>(FakeBitmap{4, 3});
    EXPECT_EQ(TovDestroyUtil::disposeIfNotEqual(b, 4, 3), b);
    EXPECT_FALSE(b->disposed);
    // The height is compared as a fraction: 3.5 cut to an integer would match 3 and keep the
    // bitmap.
    EXPECT_EQ(TovDestroyUtil::disposeIfNotEqual(b, 4, 3.5), nullptr);
    EXPECT_TRUE(b->disposed);
    std::shared_ptr<FakeBitmap> none;
    EXPECT_EQ(TovDestroyUtil::disposeIfNotEqual(none, 1, 1), nullptr);
}

TEST(TovDestroyUtil, RemoveChildRemovesDirectChildrenOnly) {
    FakeChild direct, deep;
    FakeContainer inner{{&deep}, {}};
    FakeContainer outer{{&direct}, {&inner}};
    // outer.contains(&deep) is true through inner, yet deep stays where it is.
    TovDestroyUtil::removeChild(&outer, &deep);
    EXPECT_EQ(inner.children.size(), 1u);
    TovDestroyUtil::removeChild(&outer, &direct);
    EXPECT_TRUE(outer.children.empty());
}

TEST(LabelValuePair, WeakPairGoesBackClearedAndOnlyOnce) {
    auto& pool = LabelValuePair::get_pool();
    pool.clear();
    auto pair = LabelValuePair::weak("x", 3);
    EXPECT_EQ(pair->label, "x");
    EXPECT_EQ(pair->value.asInt(), 3);
    pair->put();
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_TRUE(pair->value.isNull());
    EXPECT_FALSE(pair->hasLabel);
    // The pair is already available, so the second put must not store it twice; otherwise two
    // later weak calls could get the same pair.
    pair->put();
    EXPECT_EQ(pool.get_length(), 1);
}
