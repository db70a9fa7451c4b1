#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrina::graphics::frames {

// The pages and regions of a LibGDX text atlas, in both layouts its packer writes. A page is a
// blank line (or the start), its image file name, then its header lines ("size:", "format:",
// "filter:", "repeat:", "pma:"); each region is a name line and its field lines. The older layout
// writes every field indented ("  xy: 2, 4"), the newer one writes "bounds:x,y,w,h" and
// "offsets:x,y,w,h" unindented and leaves out fields at their defaults (not rotated, no trimming).
// A line is a field of the region above it when it has a colon and is indented or names a field
// the packers write; any other line names a region, so a name may hold a colon (the run-time
// atlas's keys of tile sheets do), and a blank line followed by an indented field is a region with
// an empty name rather than the end of a page. A region with no "xy", "size" or "bounds" line says
// nothing of its pixels and is left out (an incomplete last region, a line of a field not known
// here). Lines end in LF, CR LF or CR alone, as the packer's own reader takes them; names and page
// file names are read without blanks at either end.
class TovLibGdxText {
public:
    struct Region {
        std::string name;
        bool rotated = false;           // "rotate: true" or "rotate: 90": stored turned a quarter anticlockwise
        int32_t x = 0, y = 0;           // where the stored pixels start in the page's image
        int32_t width = 0, height = 0;  // the stored pixels' size, upright
        // The whole sprite's size, when an "orig" or "offsets" line gives it; else the stored size.
        bool hasOrig = false;
        int32_t origWidth = 0, origHeight = 0;
        // Where the stored pixels sit in the whole sprite: from its left and from its BOTTOM edge.
        int32_t offsetX = 0, offsetY = 0;
        // Its "index" line: the frame number of an animation whose frames share one name; -1 without
        // one, as the packer writes for a region that is no animation frame.
        int32_t index = -1;
        bool placed = false;  // an "xy", "size" or "bounds" line was read
    };
    struct Page {
        std::string file;  // the image file name as written
        std::vector<Region> regions;
    };

    // Every page in the order written; a text without lines gives none.
    static std::vector<Page> read(std::string_view text);

    // The two integers of a "name: a, b" line: the text between the first colon and the first comma,
    // and the text after that comma (TovAtlasFrames::getDimensions).
    static void twoValues(std::string_view line, int32_t& first, int32_t& second);
};

}  // namespace tovrina::graphics::frames
