#pragma once
#include <string>

#include "runtime/Value.h"

namespace tovrina::system::frontEnds {

// The watch as game code sees it (TovG::watch). There is no watch window in this program: every
// operation takes its arguments and does nothing.
class WatchFrontEnd {
public:
    void add(const void* /*object*/, const std::string& /*field*/, const std::string& /*displayName*/ = "") {}
    void remove(const void* /*object*/, const std::string& /*field*/) {}
    void addQuick(const std::string& /*name*/, const runtime::Value& /*value*/) {}
    void removeQuick(const std::string& /*name*/) {}
    void addExpression(const std::string& /*expression*/, const std::string& /*displayName*/ = "") {}
    void removeExpression(const std::string& /*displayName*/) {}
    void addMouse() {}
    void removeMouse() {}
};

}  // namespace tovrina::system::frontEnds
