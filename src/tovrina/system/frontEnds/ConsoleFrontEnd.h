#pragma once
#include <functional>
#include <string>

namespace runtime {
class ClassInfo;
}

namespace tovrina::system::frontEnds {

// The console as game code sees it (TovG::console). There is no console in this program: the
// registrations take their arguments and do nothing, and nothing reads `autoPause`.
class ConsoleFrontEnd {
public:
    bool autoPause = true;

    void registerFunction(const std::string& /*alias*/, const std::function<void()>& /*function*/) {}
    void registerObject(const std::string& /*alias*/, const void* /*object*/) {}
    void registerClass(const runtime::ClassInfo* /*cls*/) {}
};

}  // namespace tovrina::system::frontEnds
