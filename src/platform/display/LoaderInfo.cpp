/*
 * Gives each loader info its own uncaught-error dispatcher at construction, so the getter's
 * pointer is set.
 */
#include "platform/display/LoaderInfo.h"

namespace platform::display {

LoaderInfo::LoaderInfo() : uncaughtErrorEvents_(std::make_shared<events::EventDispatcher>()) {}

std::shared_ptr<LoaderInfo> LoaderInfo::create(std::nullptr_t) { return std::make_shared<LoaderInfo>(); }

}  // namespace platform::display
