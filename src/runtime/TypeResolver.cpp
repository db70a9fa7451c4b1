#include "runtime/TypeResolver.h"

#include <mutex>

namespace runtime {

namespace {
class NoTypes : public TypeResolver {
public:
    bool resolveClass(const std::string&) const override { return false; }
    const std::vector<std::string>* resolveEnum(const std::string&) const override { return nullptr; }
};

std::mutex& defaultMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const TypeResolver>& defaultResolver() {
    static std::shared_ptr<const TypeResolver> r;
    return r;
}
}  // namespace

std::shared_ptr<const TypeResolver> TypeResolver::none() {
    static const std::shared_ptr<const TypeResolver> nothing = std::make_shared<NoTypes>();
    return nothing;
}

std::shared_ptr<const TypeResolver> TypeResolver::runtimeDefault() {
    std::lock_guard<std::mutex> lock(defaultMutex());
    return defaultResolver() ? defaultResolver() : none();
}

void TypeResolver::setRuntimeDefault(std::shared_ptr<const TypeResolver> resolver) {
    std::lock_guard<std::mutex> lock(defaultMutex());
    defaultResolver() = std::move(resolver);
}

}  // namespace runtime
