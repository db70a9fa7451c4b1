#include "tovrina/system/frontEnds/SimpleClassName.h"
#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace tovrina::system::frontEnds {

std::string simpleClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments are part of the name, not of its package path.
    size_t end = name.find('<');
    size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace tovrina::system::frontEnds
