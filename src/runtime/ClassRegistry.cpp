/*
 * Keeps registered classes in two indexes: one by name, which owns each ClassInfo, and one by C++
 * type, which only points into the first. Storing and removing must update both, or a type lookup
 * could return a dangling pointer.
 */
#include "runtime/ClassRegistry.h"

namespace runtime {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<ClassInfo>> byName;
    std::map<std::type_index, const ClassInfo*> byType;
};
// Built on first use, so registrations made during static start-up find it constructed.
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

const ClassInfo* ClassRegistry::store(std::unique_ptr<ClassInfo> info) {
    auto& r = registry();
    auto old = r.byName.find(info->name());
    if (old != r.byName.end()) {
        // Replaced in place, so that class handles already given out stay valid.
        auto t = r.byType.find(old->second->type());
        // A type registered under two names belongs to the later one, so the type entry is dropped
        // only when it points at this very object.
        if (t != r.byType.end() && t->second == old->second.get()) r.byType.erase(t);
        *old->second = std::move(*info);
        r.byType[old->second->type()] = old->second.get();
        return old->second.get();
    }
    const ClassInfo* raw = info.get();
    r.byType[raw->type()] = raw;
    r.byName[raw->name()] = std::move(info);
    return raw;
}

void ClassRegistry::remove(const std::string& name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return;
    auto t = r.byType.find(it->second->type());
    if (t != r.byType.end() && t->second == it->second.get()) r.byType.erase(t);
    // This destroys the ClassInfo, so it comes after the type index has let go of it.
    r.byName.erase(it);
}

const ClassInfo* ClassRegistry::resolveClass(const std::string& name) {
    auto& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::classOf(std::type_index type) {
    auto& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::names() {
    std::vector<std::string> out;
    for (auto& [n, _] : registry().byName) out.push_back(n);
    return out;
}

}  // namespace runtime
