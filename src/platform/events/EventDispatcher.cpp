/*
 * Keeps the listeners of each event type in call order and runs them synchronously along a path of
 * dispatchers. dispatchEvent uses a path of one; dispatchAlong sets the target, then lets each
 * dispatcher call its own listeners until the event is stopped. List and running dispatch share
 * the entries, which is how a removal is noticed midway.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform::events {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener, bool useCapture, int priority,
                                       bool) {
    if (!listener) return;
    auto& list = listeners_[type];
    // A repeated registration leaves the first as it is, including its priority.
    for (auto& e : list)
        if (e->useCapture == useCapture && e->listener == listener) return;
    auto entry = std::make_shared<Entry>();
    entry->listener = listener;
    entry->priority = priority;
    entry->useCapture = useCapture;
    // After every entry of the same or a higher priority.
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 3 lands after the 5 and a new 0 goes last.
    list.insert(at, std::move(entry));
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        // A dispatch in progress may still hold the entry in its snapshot, so it is marked as well
        // as erased.
        if ((*e)->useCapture == useCapture && (*e)->listener == listener) {
            (*e)->removed = true;
            list.erase(e);
            break;
        }
    }
    if (list.empty()) listeners_.erase(it);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& event) { return dispatchAlong(event, {this}); }

bool EventDispatcher::dispatchAlong(Event& event, const std::vector<EventDispatcher*>& path) {
    event.target_ = path.empty() ? nullptr : path.front();
    // Cleared so that an event stopped in an earlier dispatch can be sent again; a prevented
    // default is kept.
    event.stopped_ = event.stoppedImmediate_ = false;
    for (EventDispatcher* d : path) {
        d->callListeners(event);
        // stopImmediatePropagation sets this flag too, so it also ends the climb.
        if (event.stopped_) break;
    }
    return !event.isDefaultPrevented();
}

void EventDispatcher::callListeners(Event& event) {
    event.currentTarget_ = this;
    auto it = listeners_.find(event.get_type());
    if (it == listeners_.end()) return;
    // A snapshot: listeners may add or remove listeners, or destroy this dispatcher.
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (auto& e : it->second)
        if (!e->useCapture) snapshot.push_back(e);
    for (auto& e : snapshot) {
        if (e->removed) continue;
        Listener call = e->listener;  // the entry may be removed inside the call
        call(event);
        if (event.stoppedImmediate_) break;
    }
}

}  // namespace platform::events
