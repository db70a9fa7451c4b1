#pragma once
#include <memory>

#include "platform/events/EventDispatcher.h"

namespace platform::display {

// Loader information of the root: carries the dispatcher of uncaught-error events.
class LoaderInfo : public events::EventDispatcher {
public:
    static std::shared_ptr<LoaderInfo> create(std::nullptr_t = nullptr);
    LoaderInfo();

    // "uncaughtError" events (events::UncaughtErrorEvent) go here.
    const std::shared_ptr<events::EventDispatcher>& get_uncaughtErrorEvents() const { return uncaughtErrorEvents_; }

private:
    std::shared_ptr<events::EventDispatcher> uncaughtErrorEvents_;
};

}  // namespace platform::display
