#pragma once
#include <string>
#include <typeinfo>

namespace runtime {

// The C++ name of a type as written in source ("tovrina::math::TovPoint"), or the compiler's mangled
// name when it cannot be demangled.
std::string typeName(const std::type_info& type);
std::string typeName(const char* mangled);

}  // namespace runtime
