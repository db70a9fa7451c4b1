#include <gtest/gtest.h>

#include "runtime/Callable.h"
#include "runtime/ClassRegistry.h"
#include "runtime/FieldRegistry.h"

using namespace runtime;

namespace {
struct Shape {
    virtual ~Shape() = default;
    double x = 0;
    int frame = 0;
};
struct Mixin {
    virtual ~Mixin() = default;
    int pad = 7;
};
// A second base first in the layout, so that the Shape subobject sits at an offset.
struct Circle : Mixin, Shape {
    double radius_ = 1;
    double get_radius() const { return radius_; }
    double set_radius(double v) { return radius_ = v * 2; }  // the setter decides what is stored
    bool shown = true;
};
struct Unlisted : Circle {};

struct Counter {
    int calls = 0;
    void hit(int n) { calls += n; }
    void other(int) {}
};
}  // namespace

TEST(Callable, IdentityFollowsCopiesAndBoundMethods) {
    Counter a, b;
    using F = Callable<void(int)>;
    F lambda = [](int) {};
    F copy = lambda;
    EXPECT_TRUE(lambda == copy);
    EXPECT_FALSE(lambda == F([](int) {}));  // another function object is another identity
    EXPECT_TRUE(F::bind(&a, &Counter::hit) == F::bind(&a, &Counter::hit));
    EXPECT_FALSE(F::bind(&a, &Counter::hit) == F::bind(&b, &Counter::hit));
    EXPECT_FALSE(F::bind(&a, &Counter::hit) == F::bind(&a, &Counter::other));
    F::bind(&a, &Counter::hit)(3);
    EXPECT_EQ(a.calls, 3);
    EXPECT_TRUE(F() == nullptr);
    EXPECT_FALSE(F() == lambda);
}

TEST(ClassRegistry, CreatesOnlyRegisteredClassesAsTheirBases) {
    auto info = ClassRegistry::add<Circle, Shape>("test.geo.Circle");
    EXPECT_EQ(ClassRegistry::resolveClass("test.geo.Circle"), info);
    auto shape = ClassRegistry::createInstance<Shape>("test.geo.Circle");
    ASSERT_TRUE(shape);
    EXPECT_EQ(ClassRegistry::getClassName(*shape), "test.geo.Circle");
    EXPECT_NE(dynamic_cast<Circle*>(shape.get()), nullptr);
    // Unknown names and unregistered bases give null, never an arbitrary class.
    EXPECT_EQ(ClassRegistry::createInstance<Shape>("test.geo.Square"), nullptr);
    EXPECT_EQ(ClassRegistry::createInstance<Mixin>("test.geo.Circle"), nullptr);
    EXPECT_EQ(ClassRegistry::getClassName(Unlisted()), "");
    // Registering again keeps handles valid.
    auto again = ClassRegistry::add<Circle, Shape>("test.geo.Circle", [] {
        auto c = std::make_shared<Circle>();
        c->x = 5;
        return c;
    });
    EXPECT_EQ(again, info);
    EXPECT_EQ(info->create<Shape>()->x, 5);
    ClassRegistry::remove("test.geo.Circle");
    EXPECT_EQ(ClassRegistry::resolveClass("test.geo.Circle"), nullptr);
}

TEST(FieldRegistry, ReadsAndWritesThroughSettersAndInheritedFields) {
    FieldRegistry::add<Shape>().field("x", &Shape::x).field("frame", &Shape::frame);
    FieldRegistry::add<Circle, Shape>()
        .field("radius", &Circle::get_radius, &Circle::set_radius)
        .field("shown", &Circle::shown);
    Circle c;
    Shape* asShape = &c;
    EXPECT_TRUE(FieldRegistry::set(asShape, "radius", 3));  // found through the dynamic class
    EXPECT_EQ(c.radius_, 6);
    EXPECT_TRUE(FieldRegistry::set(&c, "x", 2.5));  // inherited, through the offset base
    EXPECT_EQ(c.x, 2.5);
    EXPECT_TRUE(FieldRegistry::set(&c, "frame", -3.9));  // ints truncate toward zero
    EXPECT_EQ(c.frame, -3);
    EXPECT_EQ(FieldRegistry::get(&c, "frame"), -3.0);
    EXPECT_EQ(FieldRegistry::get(&c, "radius"), 6.0);
    EXPECT_FALSE(FieldRegistry::set(&c, "nothing", 1));
    EXPECT_EQ(FieldRegistry::get(&c, "nothing"), std::nullopt);
    EXPECT_EQ(FieldRegistry::fieldNames(&c), (std::vector<std::string>{"radius", "shown", "x", "frame"}));
    // An unregistered subclass falls back to the class it is passed as.
    Unlisted u;
    EXPECT_TRUE(FieldRegistry::set(static_cast<Circle*>(&u), "radius", 1));
    EXPECT_EQ(u.radius_, 2);
    EXPECT_FALSE(FieldRegistry::has(static_cast<Circle*>(nullptr), "radius"));
}
