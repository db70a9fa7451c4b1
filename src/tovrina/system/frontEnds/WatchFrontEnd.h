#pragma once
#include <string>
#include "runtime/Value.h"

namespace tovrina::system::frontEnds {

// The debugger's watch window as game code sees it; without a debugger every call does nothing.
class WatchFrontEnd {
public:
    void add(const void* object, const std::string& field, const std::string& displayName = "") {}
    void remove(const void* object, const std::string& field) {}
    void addQuick(const std::string& name, const runtime::Value& value) {}
    void removeQuick(const std::string& name) {}
    void addExpression(const std::string& expression, const std::string& displayName = "") {}
    void removeExpression(const std::string& displayName) {}
    void addMouse() {}
    void removeMouse() {}
};

}  // namespace tovrina::system::frontEnds
