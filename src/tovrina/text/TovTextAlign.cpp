/*
 * Both directions run through one filter over the alignment words, so a change in fromPlatform
 * changes toPlatform as well.
 */
#include "tovrina/text/TovTextAlign.h"

namespace tovrina::text {

std::string TovTextAlign::fromPlatform(const std::optional<std::string>& align) {
    if (align && (*align == CENTER || *align == JUSTIFY || *align == RIGHT)) return *align;
    return LEFT;
}

std::string TovTextAlign::toPlatform(const std::optional<std::string>& align) { return fromPlatform(align); }

}  // namespace tovrina::text
