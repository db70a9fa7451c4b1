#pragma once
#include <memory>
#include <vector>
#include "runtime/Error.h"
#include "tovrina/util/ITovSignal.h"
#include "tovrina/util/TovSignalHandler.h"

namespace tovrina::util {

// The handler list of a signal and every operation but the typed dispatch.
// Listeners run in registration order. A listener added during a dispatch is called by that same
// dispatch; removals asked for during a dispatch are applied when it ends.
template <class... Args>
class TovBaseSignal : public ITovSignal<Args...> {
public:
    using Listener = TovListener<Args...>;
    using Handler = TovSignalHandler<Args...>;

    std::vector<std::shared_ptr<Handler>> handlers;
    std::vector<std::shared_ptr<Handler>> pendingRemove;
    bool processingListeners = false;

    void add(const Listener& listener) override {
        if (listener) registerListener(listener, false);
    }

    void addOnce(const Listener& listener) override {
        if (listener) registerListener(listener, true);
    }

    void remove(const Listener& listener) override {
        if (!listener) return;
        auto handler = getHandler(listener);
        if (!handler) return;
        if (processingListeners) {
            pendingRemove.push_back(handler);
            return;
        }
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (*it == handler) {
                handlers.erase(it);
                break;
            }
        }
        handler->destroy();
    }

    // Acts at once, also during a dispatch: the rest of that dispatch then calls nothing.
    void removeAll() override {
        auto old = std::move(handlers);
        handlers.clear();
        for (auto& h : old)
            if (h) h->destroy();
    }

    bool has(const Listener& listener) const override {
        if (!listener) return false;
        return getHandler(listener) != nullptr;
    }

    void destroy() override {
        removeAll();
        pendingRemove.clear();
        destroyed_ = true;
    }

    std::shared_ptr<Handler> registerListener(const Listener& listener, bool dispatchOnce) {
        if (destroyed_) return nullptr;
        auto handler = getHandler(listener);
        if (!handler) {
            handler = std::make_shared<Handler>(listener, dispatchOnce);
            handlers.push_back(handler);
            return handler;
        }
        if (handler->dispatchOnce != dispatchOnce)
            throw runtime::Error(
                "You cannot addOnce() then add() the same listener without removing the relationship first.");
        return handler;
    }

    std::shared_ptr<Handler> getHandler(const Listener& listener) const {
        for (size_t i = 0; i < handlers.size(); ++i)
            if (handlers[i]->listener == listener) return handlers[i];
        return nullptr;
    }

protected:
    void dispatchWith(Args... args) {
        processingListeners = true;
        for (size_t i = 0; i < handlers.size(); ++i) {
            std::shared_ptr<Handler> handler = handlers[i];
            // A copy, so that a listener that removes every handler does not destroy itself mid-call.
            Listener listener = handler->listener;
            if (listener) listener(args...);
            if (handler->dispatchOnce) remove(handler->listener);
        }
        processingListeners = false;
        for (size_t i = 0; i < pendingRemove.size(); ++i) {
            Listener listener = pendingRemove[i]->listener;
            remove(listener);
        }
        if (!pendingRemove.empty()) pendingRemove.clear();
    }

private:
    bool destroyed_ = false;
};

}  // namespace tovrina::util
