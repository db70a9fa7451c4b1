#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontFace.h"

namespace platform::text {

// The fonts text fields know, by name. A name nobody registered falls back to the bundled default
// font, so text is never drawn with nothing.
class FontRegistry {
public:
    // The bundled font: the name text fields fall back to and the resource it is read from when
    // nobody registered it.
    static constexpr const char* DEFAULT_FONT = "Nokia Cellphone FC Small";
    static constexpr const char* DEFAULT_FONT_RESOURCE = "EMB_font___ASSET__tovrina_fonts_nokiafc22_ttf";

    static void add(const std::string& name, FontFacePtr face);
    // The face registered under the name, or null.
    static FontFacePtr find(std::string_view name);
    static std::vector<std::string> names();
    // Forgets every registered font (tests).
    static void reset();

    // The face for a format's font, bold and italic: a registered "<name> Bold", "<name> Italic" or
    // "<name> Bold Italic" face when there is one, else the named face (or the default) with the
    // missing styles synthesised.
    struct Choice {
        FontFacePtr face;
        bool synthBold = false;
        bool synthItalic = false;
    };
    static Choice resolve(std::string_view name, bool bold, bool italic);
    // The default font: registered, else read from the bundled resource, else the first registered
    // font, else a face of replacement boxes.
    static FontFacePtr fallback();
};

}  // namespace platform::text
