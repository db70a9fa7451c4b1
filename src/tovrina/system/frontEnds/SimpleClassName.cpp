#include "tovrina/system/frontEnds/SimpleClassName.h"

#include "runtime/TypeName.h"

namespace tovrina::system::frontEnds {

std::string simpleClassName(const std::type_info& type) {
    std::string name = runtime::typeName(type);
    // Template arguments are part of the name, not of its package path.
    size_t end = name.find('<');
    size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace tovrina::system::frontEnds
