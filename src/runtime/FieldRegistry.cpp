/*
 * Stores named accessors per C++ type and searches them from a class up through its bases. Objects
 * travel as untyped pointers, so each step to a base must convert the pointer together with the
 * type before a base's accessor may use it.
 */
#include "runtime/FieldRegistry.h"

#include <algorithm>

namespace runtime {

namespace {
struct ClassFields {
    std::optional<std::type_index> base;
    // Turns a pointer to this class into one to its base; the address can change under multiple
    // inheritance. Empty when there is no base.
    std::function<void*(void*)> up;
    std::vector<std::string> order;
    std::map<std::string, FieldRegistry::Field> fields;
};
std::map<std::type_index, ClassFields>& classes() {
    static std::map<std::type_index, ClassFields> c;
    return c;
}
}  // namespace

void FieldRegistry::addClass(std::type_index type, std::optional<std::type_index> base,
                             std::function<void*(void*)> up) {
    // Registering again keeps the fields but overwrites the base link, so a later call must name
    // the base again.
    auto& c = classes()[type];
    c.base = base;
    c.up = std::move(up);
}

void FieldRegistry::addField(std::type_index type, const std::string& name, Getter get, Setter set) {
    auto& c = classes()[type];
    // A redefined field gets new accessors but keeps its first position.
    if (!c.fields.count(name)) c.order.push_back(name);
    c.fields[name] = Field{std::move(get), std::move(set)};
}

bool FieldRegistry::registered(std::type_index type) { return classes().count(type) != 0; }

const FieldRegistry::Field* FieldRegistry::find(void* obj, std::type_index type, const std::string& name,
                                                void** adjusted) {
    if (!obj) return nullptr;
    auto& all = classes();
    std::optional<std::type_index> t = type;
    // A chain longer than the number of classes would be a cycle in the registrations.
    for (size_t guard = 0; t && guard <= all.size(); ++guard) {
        auto it = all.find(*t);
        if (it == all.end()) return nullptr;
        auto f = it->second.fields.find(name);
        if (f != it->second.fields.end()) {
            if (adjusted) *adjusted = obj;
            return &f->second;
        }
        if (!it->second.up) return nullptr;
        obj = it->second.up(obj);
        t = it->second.base;
    }
    return nullptr;
}

std::vector<std::string> FieldRegistry::names(void* obj, std::type_index type) {
    std::vector<std::string> out;
    auto& all = classes();
    std::optional<std::type_index> t = type;
    for (size_t guard = 0; t && guard <= all.size(); ++guard) {
        auto it = all.find(*t);
        if (it == all.end()) break;
        // A name that a derived class redefines is listed once, at the derived position, matching
        // the field that find() picks.
        for (auto& n : it->second.order)
            if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        t = it->second.base;
    }
    return out;
}

}  // namespace runtime
