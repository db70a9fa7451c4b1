#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "runtime/Callable.h"
#include "runtime/Error.h"

namespace platform::events {

// Listeners by event type. Dispatch is synchronous: listeners run in priority order (higher first),
// then in registration order. A listener is identified by its callable's identity: adding the same
// one twice for a type keeps one registration; removing uses the same identity.
// During a dispatch, listeners added for the same type wait for the next event; a listener removed
// before its turn is not called.
class EventDispatcher {
public:
    using Listener = runtime::Callable<void(Event&)>;

    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListener(const std::string& type, const Listener& listener, bool useCapture = false, int priority = 0,
                          bool useWeakReference = false);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // Sends the event to this dispatcher's listeners; false when a listener prevented its default.
    virtual bool dispatchEvent(Event& event);

protected:
    // Sends the event to each dispatcher of the path in turn, the first being its target (a display
    // object's bubbling). stopPropagation ends it once the current dispatcher's listeners have run.
    static bool dispatchAlong(Event& event, const std::vector<EventDispatcher*>& path);

private:
    void callListeners(Event& event);

    struct Entry {
        Listener listener;
        int priority = 0;
        bool useCapture = false;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
};

// A listener that calls `obj->method(e)` where the method takes a specific event class. Two such
// listeners of one object and method are equal. A dispatched event of another class raises a
// runtime::Error: a handler never sees an event of the wrong class.
template <class T, class E>
EventDispatcher::Listener listener(T* obj, void (T::*method)(E&)) {
    auto id = EventDispatcher::Listener::identityOf(obj, method);
    return EventDispatcher::Listener(
        [obj, method](Event& e) {
            E* typed = dynamic_cast<E*>(&e);
            if (!typed) throw runtime::Error("Type Coercion failed: cannot convert event \"" + e.get_type() + "\"");
            (obj->*method)(*typed);
        },
        id);
}

}  // namespace platform::events
