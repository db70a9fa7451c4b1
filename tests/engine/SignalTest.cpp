/*
 * Checks the typed signals: which listeners count as the same, in what order they are called, and
 * what happens when a listener changes the signal that is calling it. Listeners are registered, a
 * dispatch runs them, and the tests compare logs or counters with the expected calls. During a
 * dispatch an added listener takes effect at once, while a removal waits until a dispatch ends;
 * removeAll does not wait. Several listeners capture the signal and other listeners by reference,
 * so those must be declared first and outlive the dispatch.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "runtime/Error.h"
#include "tovrina/util/TovTypedSignal.h"

using namespace tovrina::util;

namespace {

// A target for bound methods. The log is a pointer so that several recorders can write to one
// list, which shows the order of calls across objects.
struct Recorder {
    std::vector<std::string>* log;
    std::string name;
    void onSignal() { log->push_back(name); }
};

}  // namespace

TEST(Signal, CallsInRegistrationOrderOnceEachAndPassesArguments) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    TovSignal0 s;
    s.add(TovListener<>::bind(&a, &Recorder::onSignal));
    s.add(TovListener<>::bind(&b, &Recorder::onSignal));
    s.add(TovListener<>::bind(&a, &Recorder::onSignal));  // the same binding again: still one handler
    // A null listener is ignored: the handler count below stays 2.
    s.add(nullptr);
    s.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s.handlers.size(), 2u);

    TovSignal2<int, int> sized;
    std::vector<int> got;
    sized.add(TovListener<int, int>([&](int w, int h) { got = {w, h}; }));
    sized.dispatch2(480, 512);
    EXPECT_EQ(got, (std::vector<int>{480, 512}));
}

TEST(Signal, SeparateBindingsOfOneMethodMatchButOtherObjectsAndLambdasDoNot) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    TovSignal0 s;
    s.add(TovListener<>::bind(&a, &Recorder::onSignal));
    EXPECT_TRUE(s.has(TovListener<>::bind(&a, &Recorder::onSignal)));
    EXPECT_FALSE(s.has(TovListener<>::bind(&b, &Recorder::onSignal)));
    // Two listeners made from separate lambdas differ even with equal bodies. To remove a lambda
    // later, keep the listener it was registered with.
    auto lambda = TovListener<>([] {});
    auto sameBody = TovListener<>([] {});
    s.add(lambda);
    EXPECT_TRUE(s.has(lambda));
    EXPECT_FALSE(s.has(sameBody));
    EXPECT_FALSE(s.has(nullptr));
    // A bound method can be removed with a newly made binding, as it is matched by object and
    // method.
    s.remove(TovListener<>::bind(&a, &Recorder::onSignal));
    EXPECT_FALSE(s.has(TovListener<>::bind(&a, &Recorder::onSignal)));
    EXPECT_EQ(s.handlers.size(), 1u);
}

TEST(Signal, MixingAddAndAddOnceRaisesUntilRemoved) {
    const char* text = "You cannot addOnce() then add() the same listener without removing the relationship first.";
    TovSignal0 s;
    auto l = TovListener<>([] {});
    s.add(l);
    try {
        s.addOnce(l);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.message(), text);
    }
    // The refused addOnce leaves the first registration as it was: still called on each dispatch.
    EXPECT_FALSE(s.handlers[0]->dispatchOnce);
    s.remove(l);
    s.addOnce(l);
    // The other order is refused too, and the once-only registration survives it. The dispatch
    // then uses it up.
    EXPECT_THROW(s.add(l), runtime::Error);
    EXPECT_TRUE(s.has(l));
    s.dispatch();
    EXPECT_FALSE(s.has(l));
}

TEST(Signal, ChangesDuringADispatch) {
    TovSignal0 s;
    std::vector<std::string> log;
    TovListener<> late = TovListener<>([&] { log.push_back("late"); });
    TovListener<> victim = TovListener<>([&] { log.push_back("victim"); });
    TovListener<> first = TovListener<>([&] {
        log.push_back("first");
        s.add(late);       // appended and called by this same dispatch
        s.remove(victim);  // deferred: still called now, gone afterwards
        EXPECT_TRUE(s.has(victim));
    });
    s.add(first);
    s.add(victim);
    s.dispatch();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "victim", "late"}));
    EXPECT_FALSE(s.has(victim));
    // The deferred removal was applied when the dispatch ended and must not linger, or it could
    // hit a later registration.
    EXPECT_TRUE(s.pendingRemove.empty());
}

TEST(Signal, SelfRemoveThenReaddDuringDispatchEndsUnregistered) {
    TovSignal0 s;
    // Declared empty first and assigned afterwards, so that the lambda can refer to its own
    // listener.
    TovListener<> self;
    int calls = 0;
    self = TovListener<>([&] {
        ++calls;
        // The removal is deferred, so the listener is still registered when add runs and add has
        // nothing to do. The removal then applies at the end, and the listener is gone.
        s.remove(self);
        s.add(self);
    });
    s.add(self);
    s.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.has(self));
}

TEST(Signal, OnceListenerReaddingItselfIsStillGoneButAddRaises) {
    TovSignal0 s;
    TovListener<> once;
    // Repeating addOnce for a listener already registered that way raises nothing, but does not
    // earn it a second call either.
    once = TovListener<>([&] { s.addOnce(once); });
    s.addOnce(once);
    s.dispatch();
    EXPECT_FALSE(s.has(once));

    TovListener<> bad;
    bad = TovListener<>([&] { s.add(bad); });
    s.addOnce(bad);
    // The error raised inside the listener passes out through dispatch to its caller.
    EXPECT_THROW(s.dispatch(), runtime::Error);
}

TEST(Signal, RemoveAllDuringDispatchStopsTheRest) {
    TovSignal0 s;
    int later = 0;
    // Unlike remove, this empties the list even in the middle of a dispatch, so the listener after
    // it is not called.
    TovListener<> clearer = TovListener<>([&] { s.removeAll(); });
    TovListener<> other = TovListener<>([&] { ++later; });
    s.add(clearer);
    s.add(other);
    s.remove(other);  // not dispatching: removed at once
    s.add(other);
    s.dispatch();
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(s.handlers.empty());
    s.dispatch();  // nothing left; nothing happens
    EXPECT_EQ(later, 0);
}

TEST(Signal, NestedDispatchAppliesOuterRemovalsAndTheDispatchFieldWorks) {
    TovSignal1<int> s;
    std::vector<int> seen;
    bool nested = false;
    TovListener<int> b = TovListener<int>([&](int v) { seen.push_back(v * 10); });
    TovListener<int> a = TovListener<int>([&](int v) {
        seen.push_back(v);
        s.remove(b);  // deferred
        if (!nested) {
            nested = true;
            s.dispatch(2);  // the inner dispatch ends by applying the removal
        }
    });
    s.add(a);
    s.add(b);
    s.dispatch(1);
    // a(1) logs 1 and starts the inner dispatch, where a logs 2 and b logs 20. The removal is
    // applied there, so the outer dispatch no longer finds b and 10 is missing.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20}));  // the inner dispatch still reaches b
    EXPECT_FALSE(s.has(b));
    EXPECT_FALSE(s.processingListeners);
}
