#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontFace.h"
#include "platform/text/FontStyle.h"
#include "platform/text/FontType.h"

namespace platform::text {

class Font;
using FontPtr = std::shared_ptr<Font>;

// A font asset: its name (the one text formats use), style and type, over its parsed data.
class Font {
public:
    Font() = default;

    // A font made from TrueType or OpenType data; null when the data is no font.
    static FontPtr fromBytes(std::vector<uint8_t> bytes);

    // Makes the font known to text fields under its name (re-registering a name replaces it).
    // A font without data or without a name is not registered.
    static void registerFont(const FontPtr& font);

    // The family, then the style unless it is "Regular" ("Nokia Cellphone FC Small").
    std::string fontName;
    FontStyle fontStyle = FontStyle::REGULAR;
    FontType fontType = FontType::DEVICE;

    const FontFacePtr& face() const { return face_; }

private:
    FontFacePtr face_;
};

}  // namespace platform::text
