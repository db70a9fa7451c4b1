#include "tessik/LevelBudget.h"

#include <cstdio>

#include "runtime/Error.h"

namespace tessik {

namespace {

std::string mebibytes(int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1 << 20));
    return text;
}

}  // namespace

const char* LevelBudget::nameOf(Part part) {
    switch (part) {
        case Part::Document: return "map document";
        case Part::Cells: return "cells";
        case Part::TileMaps: return "tile maps";
        case Part::TileIndices: return "tile indices";
        case Part::TileObjects: return "tile objects";
        case Part::SheetPixels: return "sheet pixels";
        case Part::SheetFrames: return "sheet frames";
        case Part::Drawing: return "drawing";
    }
    return "";
}

int64_t LevelBudget::bitmapBytes(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0) return 0;
    // Four bytes a pixel; the opacity map keeps a byte per 8 pixels of a row and three words a row.
    return width * height * 4 + height * ((width + 7) / 8 + 24);
}

void LevelBudget::check(Part part, int64_t bytes) const {
    if (bytes <= 0 || bytes <= LIMIT - total_) return;
    std::string held;
    for (size_t k = 0; k < kParts; ++k) {
        if (held_[k] == 0) continue;
        held +=
            (held.empty() ? "" : ", ") + std::string(nameOf(static_cast<Part>(k))) + " " + mebibytes(held_[k]) + " MiB";
    }
    // A charge may be near the 64-bit limit: the sum is written, not kept.
    const double after = static_cast<double>(total_) + static_cast<double>(bytes);
    char total[32];
    std::snprintf(total, sizeof total, "%.1f", after / (1 << 20));
    throw runtime::Error("Level takes more than " + std::to_string(LIMIT >> 20) + " MiB: its " + nameOf(part) +
                         " would bring it to " + total + " MiB (" + (held.empty() ? "nothing held yet" : held) + ")");
}

void LevelBudget::charge(Part part, int64_t bytes) {
    check(part, bytes);
    if (bytes <= 0) return;
    held_[static_cast<size_t>(part)] += bytes;
    total_ += bytes;
}

}  // namespace tessik
