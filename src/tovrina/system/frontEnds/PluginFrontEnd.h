#pragma once
#include <memory>
#include <typeinfo>
#include <vector>
#include "tovrina/TovBasic.h"
#include "tovrina/system/frontEnds/SimpleClassName.h"

namespace tovrina::system::frontEnds {

// The engine's plugins: objects outside every state, updated every step and drawn every frame before
// the current state. Starts with the tween manager and then the timer manager.
class PluginFrontEnd {
public:
    std::vector<std::shared_ptr<TovBasic>> list;

    PluginFrontEnd();

    // Appends the plugin unless one of the same simple class name is listed; returns it either way.
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> plugin) {
        if (!plugin) return plugin;  // never list an empty entry: the walks do not skip them
        const auto& added = *plugin;
        const std::string name = simpleClassName(typeid(added));
        for (auto& entry : list) {
            const auto& listed = *entry;
            if (simpleClassName(typeid(listed)) == name) return plugin;
        }
        list.push_back(plugin);
        return plugin;
    }

    // The first listed instance of C (subclasses count), or null.
    template <class C>
    std::shared_ptr<C> get() const {
        for (auto& entry : list)
            if (auto c = std::dynamic_pointer_cast<C>(entry)) return c;
        return nullptr;
    }

    // Takes out the last listed occurrence of this very object; returns it either way.
    std::shared_ptr<TovBasic> remove(const std::shared_ptr<TovBasic>& plugin);

    // Takes out every instance of C; true when one was removed.
    template <class C>
    bool removeType() {
        bool removed = false;
        for (size_t i = list.size(); i-- > 0;) {
            if (std::dynamic_pointer_cast<C>(list[i])) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
        return removed;
    }

    void update(double elapsed);
    void draw();
};

}  // namespace tovrina::system::frontEnds
