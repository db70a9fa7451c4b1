#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/FontFace.h"
#include "platform/text/TextFormat.h"

namespace platform::text {

// A run of characters sharing one format: from `start` up to the next run's start. Run formats
// have every field set.
struct FormatRun {
    int start = 0;
    TextFormat format;
};

// Where the characters of a text field go. Pure geometry: colours are read from the runs when
// drawing, so recolouring text does not lay it out again.
//
// Rules (all positions in whole pixels, in the field's own space):
// - A 2-pixel gutter on every side: the first line's top is at y = 2 and its text starts at x = 2.
// - "\n", "\r" and "\r\n" end a paragraph. With word wrap, a paragraph breaks at spaces so that no
//   line is wider than the field's width - 4; spaces at a break hang past the line's end and do not
//   count; a word longer than a line breaks between characters (at least one character per line).
// - A line's width is the advance of its characters without trailing spaces; its height is its
//   largest ascent plus its largest descent, plus the leading of its first character.
// - textWidth is the widest line, textHeight the sum of line heights (0 for an empty text, which
//   still has one line).
// - Alignment, taken from a paragraph's first character, places each line within the width the
//   lines share (width - 4, or textWidth when the field sizes itself to its text): centre by
//   floor(free / 2), right by floor(free), never left of the gutter; justify spreads the free pixels
//   over the spaces of every line of a paragraph but its last.
class TextLayout {
public:
    struct Style {
        FontFacePtr face;
        double size = 0;
        bool synthBold = false, synthItalic = false;
        bool sameAs(const Style& o) const {
            return face == o.face && size == o.size && synthBold == o.synthBold && synthItalic == o.synthItalic;
        }
    };
    struct Glyph {
        char32_t code = 0;
        int32_t index = 0;  // character index in the text
        int32_t x = 0;      // pen position
        int32_t style = 0;
    };
    struct Line {
        int top = 0, height = 0, ascent = 0, width = 0;
        int firstGlyph = 0, glyphCount = 0;
    };

    // `runs` cover the text in order (empty for an empty text); `defaults` sizes an empty text's line.
    static TextLayout build(const std::u32string& text, const std::vector<FormatRun>& runs, const TextFormat& defaults,
                            double width, bool wordWrap, bool widthFromText);

    double textWidth = 0, textHeight = 0;
    std::vector<Style> styles;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
};

}  // namespace platform::text
