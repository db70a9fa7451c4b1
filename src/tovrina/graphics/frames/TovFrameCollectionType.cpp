/*
 * Turns a collection kind into readable text: the enumerator's name, except that USER adds its
 * data string, so user("ab") reads USER(ab).
 */
#include "tovrina/graphics/frames/TovFrameCollectionType.h"

namespace tovrina::graphics::frames {

std::string TovFrameCollectionType::toString() const {
    switch (index_) {
        case IMAGE: return "IMAGE";
        case TILES: return "TILES";
        case ATLAS: return "ATLAS";
        case FONT: return "FONT";
        case USER: return "USER(" + data_ + ")";
        case FILTER: return "FILTER";
    }
    return "";
}

}  // namespace tovrina::graphics::frames
