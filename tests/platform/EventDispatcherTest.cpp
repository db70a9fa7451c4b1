/*
 * Checks which listeners an event reaches and in what order, how duplicates and removals are
 * matched, and what happens when a listener changes or destroys the dispatcher during a dispatch.
 * Calls are recorded in a log or a counter. The result of dispatchEvent turns false when a
 * cancelable event has been prevented.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/events/KeyboardEvent.h"
#include "runtime/Error.h"

using namespace platform::events;

namespace {
// Listeners are made from a Handler's address, so a handler must stay in place while it is
// registered, and its log must outlive it.
struct Handler {
    std::vector<std::string>* log;
    std::string name;
    void onEvent(Event&) { log->push_back(name); }
    void onKey(KeyboardEvent& e) { log->push_back(name + std::to_string(e.keyCode)); }
};
}  // namespace

TEST(EventDispatcher, OrderPriorityDuplicatesAndRemovalByIdentity) {
    EventDispatcher d;
    std::vector<std::string> log;
    Handler a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    d.addEventListener("x", listener(&a, &Handler::onEvent));
    d.addEventListener("x", listener(&b, &Handler::onEvent));
    d.addEventListener("x", listener(&a, &Handler::onEvent));            // already there: kept once
    d.addEventListener("x", listener(&c, &Handler::onEvent), false, 5);  // higher priority first
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(e.get_target(), &d);

    // A freshly made listener of the same object and method removes the registration.
    d.removeEventListener("x", listener(&a, &Handler::onEvent));
    // The match needs no priority: c was added with 5 and is removed without naming it.
    d.removeEventListener("x", listener(&c, &Handler::onEvent));
    d.removeEventListener("y", listener(&b, &Handler::onEvent));  // unknown type: no effect
    log.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    d.removeEventListener("x", listener(&b, &Handler::onEvent));
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(EventDispatcher, ChangesDuringDispatchAndStopping) {
    EventDispatcher d;
    std::vector<std::string> log;
    // Named so that the same Listener can be handed to both add and remove.
    EventDispatcher::Listener second = [&](Event&) { log.push_back("second"); };
    EventDispatcher::Listener late = [&](Event&) { log.push_back("late"); };
    d.addEventListener("x", [&](Event&) {
        log.push_back("first");
        d.removeEventListener("x", second);  // removed before its turn: not called
        d.addEventListener("x", late);       // added during dispatch: waits for the next event
    });
    d.addEventListener("x", second);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // The first listener adds late again on this run, but a duplicate is kept once, so late still
    // runs a single time.
    d.dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));

    EventDispatcher s;
    log.clear();
    s.addEventListener("k", [&](Event& ev) {
        log.push_back("stop");
        ev.stopImmediatePropagation();
        ev.preventDefault();
    });
    s.addEventListener("k", [&](Event&) { log.push_back("never"); });
    KeyboardEvent k("k");  // key events are cancelable
    EXPECT_FALSE(s.dispatchEvent(k));
    EXPECT_EQ(log, (std::vector<std::string>{"stop"}));
    // The first listener still stops the dispatch, so only the result differs from the key
    // event's.
    Event plain("k");  // not cancelable: preventDefault has no effect
    EXPECT_TRUE(s.dispatchEvent(plain));
}

TEST(EventDispatcher, TypedListenersCheckTheEventClass) {
    EventDispatcher d;
    std::vector<std::string> log;
    Handler h{&log, "k"};
    d.addEventListener("keyDown", listener(&h, &Handler::onKey));
    // The 90 in the log shows that keyCode comes from the last argument, not from the 122 before
    // it.
    KeyboardEvent k(KeyboardEvent::KEY_DOWN, true, true, 122, 90);
    d.dispatchEvent(k);
    EXPECT_EQ(log, (std::vector<std::string>{"k90"}));
    // The type string matches but the class does not, so the listener throws instead of treating a
    // plain Event as a key event, and the error leaves dispatchEvent.
    Event wrong("keyDown");
    EXPECT_THROW(d.dispatchEvent(wrong), runtime::Error);
}

TEST(EventDispatcher, ADispatcherDestroyedByItsListenerIsSafe) {
    auto d = std::make_unique<EventDispatcher>();
    int calls = 0;
    d->addEventListener("x", [&](Event&) {
        ++calls;
        // This destroys the dispatcher while its own dispatchEvent is running, so nothing after
        // the call may touch its members. Unlike a listener removed by hand, the second one still
        // gets its turn.
        d.reset();
    });
    d->addEventListener("x", [&](Event&) { ++calls; });
    Event e("x");
    d->dispatchEvent(e);
    EXPECT_EQ(calls, 2);  // the snapshot keeps the rest of the dispatch valid
}
