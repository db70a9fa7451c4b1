/*
 * Turns characters, format runs and a width into lines of positioned glyphs. Each run's format is
 * first resolved to a style with its metrics, and each character gets its advance. The text is
 * then cut into segments, by paragraph and by wrapping, and measured. Placing comes last, because
 * alignment may depend on the widest segment. Lines point into one shared glyph list and glyphs
 * into one shared style list, both by index.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontRegistry.h"
#include "platform/text/TextFormatAlign.h"

namespace platform::text {

namespace {

// Sums of advances are kept in 64 bits (a long text at a large size passes 2^31 pixels) and stored
// clamped: nothing that far out is ever drawn.
int clampPx(long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

enum class Align { Left, Center, Right, Justify };

// Compares the words by content; an unset or unknown word counts as left.
Align alignOf(const TextFormat& f) {
    if (!f.align) return Align::Left;
    if (*f.align == TextFormatAlign::CENTER) return Align::Center;
    if (*f.align == TextFormatAlign::RIGHT) return Align::Right;
    if (*f.align == TextFormatAlign::JUSTIFY) return Align::Justify;
    return Align::Left;
}

// What the layout needs of one run's format.
struct RunInfo {
    int style = 0;
    FontFace::LineMetrics metrics;
    int leading = 0;
    Align align = Align::Left;
};

// One line before it is placed: characters [start, end), of which [start, contentEnd) count.
struct Segment {
    // For "ab  cd" wrapped at its spaces the first line has start 0, contentEnd 2 and end 4: the
    // two spaces get glyphs but add no width.
    int start, contentEnd, end;
    bool endsParagraph;
    int paragraphStart;
    int width = 0;
};

}  // namespace

TextLayout TextLayout::build(const std::u32string& text, const std::vector<FormatRun>& runs, const TextFormat& defaults,
                             double width, bool wordWrap, bool widthFromText) {
    TextLayout out;
    auto infoOf = [&out](const TextFormat& f) {
        auto choice = FontRegistry::resolve(f.font.value_or(FontRegistry::DEFAULT_FONT), f.bold.value_or(false),
                                            f.italic.value_or(false));
        Style s{choice.face, f.size.value_or(12), choice.synthBold, choice.synthItalic};
        RunInfo info;
        auto it = std::find_if(out.styles.begin(), out.styles.end(), [&](const Style& o) { return o.sameAs(s); });
        // Taken before push_back, which may invalidate `it`; when nothing matched, this is already
        // the index the new style will get. Runs that differ only in colour share one style.
        info.style = static_cast<int>(it - out.styles.begin());
        if (it == out.styles.end()) out.styles.push_back(s);
        info.metrics = s.face->lineMetrics(s.size);
        const double lead = f.leading.value_or(0);
        // Rounds halves up (2.5 gives 3, -2.5 gives -2); the clamp keeps the cast to int within
        // range.
        info.leading = std::isfinite(lead) ? static_cast<int>(std::clamp(std::floor(lead + 0.5), -1e6, 1e6)) : 0;
        info.align = alignOf(f);
        return info;
    };

    const int n = static_cast<int>(text.size());
    // Returning here lets the code below count on at least one character and one run.
    if (n == 0 || runs.empty()) {
        infoOf(defaults);
        Line empty;
        empty.top = 2;
        out.lines.push_back(empty);
        return out;
    }

    std::vector<RunInfo> info;
    info.reserve(runs.size());
    for (const auto& r : runs) info.push_back(infoOf(r.format));
    std::vector<int> charRun(static_cast<size_t>(n)), adv(static_cast<size_t>(n));
    // Runs are in order of start, so `r` only moves forward and the whole text takes one pass.
    for (int i = 0, r = 0; i < n; ++i) {
        while (r + 1 < static_cast<int>(runs.size()) && runs[static_cast<size_t>(r) + 1].start <= i) ++r;
        charRun[static_cast<size_t>(i)] = r;
        const char32_t c = text[static_cast<size_t>(i)];
        // Line breaks keep the advance 0 the vector was filled with.
        if (isBreak(c)) continue;
        Style& s = out.styles[static_cast<size_t>(info[static_cast<size_t>(r)].style)];
        adv[static_cast<size_t>(i)] = s.face->advance(c, s.size, s.synthBold);
    }
    auto at = [&](int i) { return text[static_cast<size_t>(i)]; };
    auto runAt = [&](int i) -> const RunInfo& {
        // A paragraph after a final break starts at n: in "a\n" that is index 2 of 2. The min
        // gives it the last character's run.
        return info[static_cast<size_t>(charRun[static_cast<size_t>(std::min(i, n - 1))])];
    };
    auto trimEnd = [&](int s, int e) {
        while (e > s && isSpace(at(e - 1))) --e;
        return e;
    };

    // Paragraphs, and lines within them.
    const double wrapWidth = width - 4;
    std::vector<Segment> segs;
    // Has no condition because a text ending in a break still owes one empty paragraph; the exit
    // is the test on `pe` further down.
    for (int i = 0;;) {
        const int ps = i;
        int pe = ps;
        while (pe < n && !isBreak(at(pe))) ++pe;
        int s = ps;
        for (;;) {
            if (!wordWrap) {
                segs.push_back({s, trimEnd(s, pe), pe, true, ps});
                break;
            }
            long long x = 0;
            // breakEnd is where the line's content would stop and breakNext where the next line
            // would start. With 10-pixel characters and a wrapWidth of 45, "ab cd" overflows at
            // 'd' (50), with breakEnd 2 and breakNext 3, so the lines are "ab" and "cd".
            int spaceStart = s, breakEnd = -1, breakNext = -1, j = s;
            bool broke = false;
            while (j < pe) {
                const char32_t c = at(j);
                if (isSpace(c)) {
                    if (j == s || !isSpace(at(j - 1))) spaceStart = j;
                    // Spaces are added without a fit test, which is what lets them hang past the
                    // edge.
                    x += adv[static_cast<size_t>(j)];
                    ++j;
                    breakEnd = spaceStart;
                    breakNext = j;
                    continue;
                }
                // The j > s test puts at least one character on each line; without it a character
                // wider than wrapWidth would leave `s` in place and the loop would never end.
                if (j > s && x + adv[static_cast<size_t>(j)] > wrapWidth) {
                    // Spaces at the very start of a line set breakEnd to `s`, which does not count
                    // as a place to break.
                    if (breakEnd > s) {
                        segs.push_back({s, breakEnd, breakNext, false, ps});
                        s = breakNext;
                    } else {  // no space to break at: break the word between characters
                        segs.push_back({s, trimEnd(s, j), j, false, ps});
                        s = j;
                    }
                    broke = true;
                    break;
                }
                x += adv[static_cast<size_t>(j)];
                ++j;
            }
            if (!broke) {
                segs.push_back({s, trimEnd(s, pe), pe, true, ps});
                break;
            }
        }
        if (pe >= n) break;
        // "\r\n" is skipped as one break; taken as two it would add an empty paragraph.
        i = pe + (at(pe) == U'\r' && pe + 1 < n && at(pe + 1) == U'\n' ? 2 : 1);
    }

    int widest = 0;
    for (auto& seg : segs) {
        long long w = 0;
        for (int k = seg.start; k < seg.contentEnd; ++k) w += adv[static_cast<size_t>(k)];
        seg.width = clampPx(w);
        widest = std::max(widest, seg.width);
    }
    out.textWidth = widest;
    // Without autosizing, a line may be wider than this, which makes `free` negative below.
    const double shared = widthFromText ? widest : wrapWidth;

    out.glyphs.reserve(static_cast<size_t>(n));
    long long y = 2;
    for (const auto& seg : segs) {
        Line ln;
        ln.top = clampPx(y);
        int asc = 0, desc = 0;
        if (seg.start < seg.end) {
            for (int k = seg.start; k < seg.end; ++k) {
                const auto& m = runAt(k).metrics;
                asc = std::max(asc, m.ascent);
                desc = std::max(desc, m.descent);
            }
        } else {
            // An empty line takes its height from the break character that ends it, or from the
            // last character at the end of the text.
            asc = runAt(seg.start).metrics.ascent;
            desc = runAt(seg.start).metrics.descent;
        }
        ln.ascent = asc;
        ln.height = asc + desc + runAt(seg.start).leading;
        ln.width = seg.width;

        const double free = shared - seg.width;
        int offset = 0, extra = 0, spaces = 0;
        switch (runAt(seg.paragraphStart).align) {
            case Align::Left: break;
            case Align::Center: offset = free > 0 ? static_cast<int>(std::floor(free / 2)) : 0; break;
            case Align::Right: offset = free > 0 ? static_cast<int>(std::floor(free)) : 0; break;
            case Align::Justify:
                // A paragraph's last line, or one without spaces, keeps its left position.
                if (!seg.endsParagraph && free >= 1) {
                    for (int k = seg.start; k < seg.contentEnd; ++k) spaces += isSpace(at(k)) ? 1 : 0;
                    extra = static_cast<int>(std::min(std::floor(free), 1e9));
                }
                break;
        }
        ln.firstGlyph = static_cast<int>(out.glyphs.size());
        long long pen = 2 + offset;
        int spaceNo = 0;
        for (int k = seg.start; k < seg.end; ++k) {
            out.glyphs.push_back({at(k), k, clampPx(pen), runAt(k).style});
            pen += adv[static_cast<size_t>(k)];
            // `spaces` is above 0 only for justified lines, and testing it also keeps the division
            // below from dividing by 0. Hanging spaces are not stretched.
            if (spaces && k < seg.contentEnd && isSpace(at(k))) {
                // The free pixels, shared out as evenly as whole pixels allow.
                const long long before = static_cast<long long>(extra) * spaceNo / spaces;
                ++spaceNo;
                // Adds the difference between two rounded-down running totals, so no pixel is
                // lost: 10 pixels over 3 spaces give totals 3, 6 and 10, hence gaps of 3, 3 and 4.
                pen += static_cast<long long>(extra) * spaceNo / spaces - before;
            }
        }
        ln.glyphCount = static_cast<int>(out.glyphs.size()) - ln.firstGlyph;
        out.lines.push_back(ln);
        y += ln.height;
    }
    // Takes off the top gutter that `y` started with.
    out.textHeight = static_cast<double>(y - 2);
    return out;
}

}  // namespace platform::text
