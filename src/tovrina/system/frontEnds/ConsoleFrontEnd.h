#pragma once
#include <functional>
#include <string>

namespace tovrina::system::frontEnds {

// The debugger's console as game code sees it; without a debugger every call does nothing.
class ConsoleFrontEnd {
public:
    bool autoPause = true;

    void registerFunction(const std::string& alias, const std::function<void()>& function) {}
    void registerObject(const std::string& alias, const void* object) {}
    void registerClass(const std::string& className) {}
};

}  // namespace tovrina::system::frontEnds
