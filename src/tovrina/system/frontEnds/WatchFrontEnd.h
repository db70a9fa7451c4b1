#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/FieldRegistry.h"
#include "runtime/Value.h"
#include "tovrina/system/debug/watch/WatchRow.h"

namespace tovrina::system::frontEnds {

// The debugger's watch window as game code sees it (TovG::watch): named values read again every
// frame. A field is watched on an object the watch does not keep alive: once the object is gone its
// line goes too. Numbers are shown with the debugger's precision.
class WatchFrontEnd {
public:
    // A numeric field registered for the object's class (runtime::FieldRegistry); the display name
    // defaults to the field's name. The same field of the same object is watched once.
    template <class T>
    void add(const std::shared_ptr<T>& object, const std::string& field, const std::string& displayName = "") {
        if (!object || contains(object.get(), field)) return;
        std::weak_ptr<T> weak = object;
        entries_.push_back({displayName.empty() ? field : displayName, object.get(), field, Kind::FIELD,
                            [weak, field]() -> std::optional<std::string> {
                                auto held = weak.lock();
                                if (!held) return std::nullopt;
                                auto value = runtime::FieldRegistry::get(held.get(), field);
                                return value ? numberText(*value) : std::string("?");
                            }});
    }
    void remove(const void* object, const std::string& field);
    // A value shown under a name until it is replaced or removed.
    void addQuick(const std::string& name, const runtime::Value& value);
    void removeQuick(const std::string& name);
    // A console expression ("alias.field") evaluated every frame; the display name defaults to it.
    void addExpression(const std::string& expression, const std::string& displayName = "");
    void removeExpression(const std::string& displayName);
    // The mouse's position in the world, as "x, y".
    void addMouse();
    void removeMouse();

    // Every line as it reads now; lines whose object is gone are dropped.
    std::vector<debug::watch::WatchRow> rows();

    static std::string numberText(double value);

private:
    enum class Kind { FIELD, QUICK, EXPRESSION, MOUSE };
    struct Entry {
        std::string name;
        const void* object = nullptr;
        std::string key;  // the field, or the expression
        Kind kind = Kind::QUICK;
        std::function<std::optional<std::string>()> read;
    };
    bool contains(const void* object, const std::string& field) const;
    void removeWhere(const std::function<bool(const Entry&)>& match);

    std::vector<Entry> entries_;
};

}  // namespace tovrina::system::frontEnds
