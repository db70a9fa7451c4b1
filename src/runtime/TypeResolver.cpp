/*
 * Tells whether a name is a class or an enumeration, through interchangeable resolvers. The
 * registry resolver asks ClassRegistry for classes and the map filled by addEnum for enumerations;
 * it serves as the default until setRuntimeDefault installs another.
 */
#include "runtime/TypeResolver.h"

#include <map>
#include <mutex>

#include "runtime/ClassRegistry.h"

namespace runtime {

namespace {
class NoTypes : public TypeResolver {
public:
    bool resolveClass(const std::string&) const override { return false; }
    const std::vector<std::string>* resolveEnum(const std::string&) const override { return nullptr; }
};

std::map<std::string, std::vector<std::string>>& enums() {
    static std::map<std::string, std::vector<std::string>> e;
    return e;
}

// The run-time type registry: only registered classes and added enumerations.
class RegistryTypes : public TypeResolver {
public:
    bool resolveClass(const std::string& name) const override { return ClassRegistry::resolveClass(name) != nullptr; }
    const std::vector<std::string>* resolveEnum(const std::string& name) const override {
        // find is used rather than [], so asking for an unknown name adds no entry.
        auto it = enums().find(name);
        return it == enums().end() ? nullptr : &it->second;
    }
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
    static const std::shared_ptr<const TypeResolver> registry = std::make_shared<RegistryTypes>();
    // The caller gets a shared owner, so a resolver replaced meanwhile lives on while that owner
    // is held.
    return defaultResolver() ? defaultResolver() : registry;
}

void TypeResolver::addEnum(const std::string& name, std::vector<std::string> constructors) {
    std::lock_guard<std::mutex> lock(defaultMutex());
    // Adding a name again replaces its list. The order matters: Serializer takes a constructor's
    // position as its index.
    enums()[name] = std::move(constructors);
}

void TypeResolver::setRuntimeDefault(std::shared_ptr<const TypeResolver> resolver) {
    std::lock_guard<std::mutex> lock(defaultMutex());
    // A null pointer brings the registry resolver back.
    defaultResolver() = std::move(resolver);
}

}  // namespace runtime
