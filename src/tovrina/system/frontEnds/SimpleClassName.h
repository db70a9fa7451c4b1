#pragma once
#include <string>
#include <typeinfo>

namespace tovrina::system::frontEnds {

// The last segment of a class's full name ("tovrina::input::keyboard::TovKeyboard" -> "TovKeyboard"):
// two classes of one name in different packages count as the same class for the plugin and input lists.
std::string simpleClassName(const std::type_info& type);

}  // namespace tovrina::system::frontEnds
