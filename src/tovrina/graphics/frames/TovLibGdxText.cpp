#include "tovrina/graphics/frames/TovLibGdxText.h"

#include <algorithm>
#include <initializer_list>

#include "runtime/Blanks.h"
#include "runtime/TextReading.h"

namespace tovrina::graphics::frames {

namespace {

int32_t integerOf(std::string_view text) { return runtime::parseLeadingInt(text).value_or(0); }

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (auto n : names)
        if (name == n) return true;
    return false;
}

bool isPageField(std::string_view name) { return isOneOf(name, {"size", "format", "filter", "repeat", "pma"}); }

bool isRegionField(std::string_view name) {
    return isOneOf(name, {"rotate", "xy", "size", "orig", "offset", "bounds", "offsets", "index", "split", "pad"});
}

// The four integers of a "name: a, b, c, d" line, the last one reading to the end of the line.
void fourValues(std::string_view values, int32_t (&out)[4]) {
    for (int32_t& v : out) {
        size_t comma = values.find(',');
        v = integerOf(values.substr(0, comma));
        values = comma == std::string_view::npos ? std::string_view() : values.substr(comma + 1);
    }
}

void readField(TovLibGdxText::Region& region, std::string_view name, std::string_view line, size_t colon) {
    const std::string_view values = line.substr(colon + 1);
    region.placed = region.placed || name == "xy" || name == "size" || name == "bounds";
    if (name == "rotate") {
        // "true" or "false", or the degrees of the turn: only a quarter turn is stored turned.
        const std::string_view value = runtime::trimBlanks(values);
        region.rotated = value == "true" || (value != "false" && integerOf(value) == 90);
    } else if (name == "xy") {
        TovLibGdxText::twoValues(line, region.x, region.y);
    } else if (name == "size") {
        TovLibGdxText::twoValues(line, region.width, region.height);
    } else if (name == "orig") {
        TovLibGdxText::twoValues(line, region.origWidth, region.origHeight);
        region.hasOrig = true;
    } else if (name == "offset") {
        TovLibGdxText::twoValues(line, region.offsetX, region.offsetY);
    } else if (name == "bounds") {
        int32_t v[4];
        fourValues(values, v);
        region.x = v[0], region.y = v[1], region.width = v[2], region.height = v[3];
    } else if (name == "index") {
        region.index = integerOf(runtime::trimBlanks(values));
    } else if (name == "offsets") {
        int32_t v[4];
        fourValues(values, v);
        region.offsetX = v[0], region.offsetY = v[1], region.origWidth = v[2], region.origHeight = v[3];
        region.hasOrig = true;
    }
    // "split", "pad" and fields of no meaning here are not read.
}

}  // namespace

std::vector<TovLibGdxText::Page> TovLibGdxText::read(std::string_view text) {
    std::vector<Page> pages;
    Page* page = nullptr;  // the page being read; none after a blank line
    bool inHeader = false;
    // A line ends at LF, CR LF or CR alone. The next CR and LF are each searched for once, from
    // where the last one was found.
    size_t nextCr = text.find('\r'), nextLf = text.find('\n');
    for (size_t start = 0; start <= text.size();) {
        if (nextCr < start) nextCr = text.find('\r', start);
        if (nextLf < start) nextLf = text.find('\n', start);
        const size_t end = std::min({nextCr, nextLf, text.size()});
        const std::string_view line = text.substr(start, end - start);
        start = end + (end == nextCr && nextLf == end + 1 ? 2 : 1);
        if (runtime::trimBlanks(line).empty()) {
            page = nullptr;
            continue;
        }
        const size_t colon = line.find(':');
        const std::string_view name =
            colon == std::string_view::npos ? std::string_view() : runtime::trimBlanks(line.substr(0, colon));
        const bool indentedField = colon != std::string_view::npos && runtime::isBlank(line[0]);
        if (!page && !pages.empty() && indentedField) {
            // A field after a blank line: the blank line was the empty name of a region (the run-time
            // atlas writes an empty key so), not the end of the page, which a file name follows.
            page = &pages.back();
            page->regions.push_back({});
            inHeader = false;
        }
        if (!page) {
            pages.push_back({std::string(runtime::trimBlanks(line)), {}});
            page = &pages.back();
            inHeader = true;
            continue;
        }
        if (inHeader) {
            if (colon != std::string_view::npos && isPageField(name)) continue;
            inHeader = false;
        }
        if (!page->regions.empty() && (indentedField || (colon != std::string_view::npos && isRegionField(name)))) {
            readField(page->regions.back(), name, line, colon);
            continue;
        }
        page->regions.push_back({});
        page->regions.back().name = std::string(runtime::trimBlanks(line));
    }
    for (auto& p : pages) std::erase_if(p.regions, [](const Region& r) { return !r.placed; });
    return pages;
}

void TovLibGdxText::twoValues(std::string_view line, int32_t& first, int32_t& second) {
    auto position = [&](char c) {
        size_t p = line.find(c);
        return p == std::string_view::npos ? int64_t{-1} : static_cast<int64_t>(p);
    };
    const int64_t c = position(':'), m = position(',');
    first = integerOf(runtime::substring(line, c + 1, m));
    second = integerOf(runtime::substring(line, m + 1, static_cast<int64_t>(line.size())));
}

}  // namespace tovrina::graphics::frames
