/*
 * Formats a version record as text; a sha shorter than seven characters is appended whole.
 */
#include "tovrina/system/TovVersion.h"

namespace tovrina::system {

std::string TovVersion::toString() const {
    std::string text = "Tovrina " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
    if (!sha.empty()) text += "@" + sha.substr(0, 7);
    return text;
}

}  // namespace tovrina::system
