#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#define BRINDLE_RENDER_SSE2 1
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BRINDLE_RENDER_AVX2 1  // chosen at run time when the processor has it
#endif
#endif

namespace platform::render {

namespace {

// round(x / 255) for 0 <= x <= 65535.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// round(x / 65025) for the products of two 0..255 factors and a third.
inline uint32_t div65025(uint32_t x) { return (x + 32512) / 65025; }

// ---------- colour transform in 16.16 fixed point ----------

enum ColorMode { CM_NONE = 0, CM_ALPHA = 1, CM_FULL = 2 };

struct FixedColor {
    int mode = CM_NONE;
    int64_t rm = 65536, gm = 65536, bm = 65536, am = 65536;
    int64_t ro = 0, go = 0, bo = 0, ao = 0;
};

inline int64_t fixMul(double m) {
    // Multipliers beyond 256 saturate every channel anyway; the bound keeps the products in range.
    if (m <= 0) return 0;
    if (m >= 256) return 256LL * 65536;
    return static_cast<int64_t>(std::floor(m * 65536.0 + 0.5));
}
inline int64_t fixOff(double o) {
    if (o <= -512) return -512LL * 65536;
    if (o >= 512) return 512LL * 65536;
    return static_cast<int64_t>(std::floor(o * 65536.0 + 0.5));
}

FixedColor toFixed(const ColorXf& c) {
    FixedColor f;
    f.rm = fixMul(c.rm); f.gm = fixMul(c.gm); f.bm = fixMul(c.bm); f.am = fixMul(c.am);
    f.ro = fixOff(c.ro); f.go = fixOff(c.go); f.bo = fixOff(c.bo); f.ao = fixOff(c.ao);
    if (f.rm == 65536 && f.gm == 65536 && f.bm == 65536 && f.ro == 0 && f.go == 0 && f.bo == 0 && f.ao == 0)
        f.mode = f.am == 65536 ? CM_NONE : CM_ALPHA;
    else
        f.mode = CM_FULL;
    if (f.am > 65536 && f.mode == CM_ALPHA) f.mode = CM_FULL;  // alpha multiplier above 1 needs the clamp
    return f;
}

inline uint32_t clampChan(int64_t v) {
    v = (v + 32768) >> 16;
    return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Straight source pixel -> transformed straight channels.
template <int CM>
inline void srcColor(uint32_t s, const FixedColor& f, uint32_t& r, uint32_t& g, uint32_t& b, uint32_t& a) {
    r = (s >> 16) & 255;
    g = (s >> 8) & 255;
    b = s & 255;
    a = s >> 24;
    if constexpr (CM == CM_ALPHA) {
        a = static_cast<uint32_t>((a * f.am + 32768) >> 16);
    } else if constexpr (CM == CM_FULL) {
        r = clampChan(r * f.rm + f.ro);
        g = clampChan(g * f.gm + f.go);
        b = clampChan(b * f.bm + f.bo);
        a = clampChan(a * f.am + f.ao);
    }
}

// ---------- blending onto one straight destination pixel ----------

template <Blend B, bool T>
inline void put(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    uint32_t dv = *d;
    uint32_t dr = (dv >> 16) & 255, dg = (dv >> 8) & 255, db = dv & 255, da = T ? (dv >> 24) : 255;
    if constexpr (B == Blend::Normal) {
        if (a == 255 || (T && da == 0)) {
            *d = (T ? a << 24 : 0xFF000000u) | (r << 16) | (g << 8) | b;
            return;
        }
        uint32_t ia = 255 - a;
        if constexpr (!T) {
            *d = 0xFF000000u | (div255(r * a + dr * ia) << 16) | (div255(g * a + dg * ia) << 8) |
                 div255(b * a + db * ia);
        } else {
            // Exact straight result of source-over: C = (c·a·255 + dc·da·(255-a)) / (a·255 + da·(255-a)).
            uint32_t t = da * ia;
            uint32_t den = a * 255 + t;
            uint32_t half = den >> 1;
            uint32_t nr = (r * a * 255 + dr * t + half) / den;
            uint32_t ng = (g * a * 255 + dg * t + half) / den;
            uint32_t nb = (b * a * 255 + db * t + half) / den;
            *d = (div255(den) << 24) | (nr << 16) | (ng << 8) | nb;
        }
    } else if constexpr (B == Blend::Add) {
        dr = std::min<uint32_t>(255, dr + div255(r * a));
        dg = std::min<uint32_t>(255, dg + div255(g * a));
        db = std::min<uint32_t>(255, db + div255(b * a));
        *d = (da << 24) | (dr << 16) | (dg << 8) | db;
    } else if constexpr (B == Blend::Subtract) {
        uint32_t sr = div255(r * a), sg = div255(g * a), sb = div255(b * a);
        dr = dr > sr ? dr - sr : 0;
        dg = dg > sg ? dg - sg : 0;
        db = db > sb ? db - sb : 0;
        *d = (da << 24) | (dr << 16) | (dg << 8) | db;
    } else if constexpr (B == Blend::Multiply) {
        // D · (1 - A + C·A)
        uint32_t k = 65025 - 255 * a;
        dr = div65025(dr * (k + r * a));
        dg = div65025(dg * (k + g * a));
        db = div65025(db * (k + b * a));
        *d = (da << 24) | (dr << 16) | (dg << 8) | db;
    } else if constexpr (B == Blend::Screen) {
        // D + A·C·(1 - D)
        dr = dr + div65025(a * r * (255 - dr));
        dg = dg + div65025(a * g * (255 - dg));
        db = db + div65025(a * b * (255 - db));
        *d = (da << 24) | (dr << 16) | (dg << 8) | db;
    } else {  // Erase: removes destination alpha as the source covers it.
        if constexpr (T) *d = (div255(da * (255 - a)) << 24) | (dv & 0xFFFFFF);
    }
}

// ---------- source-over onto opaque targets, four pixels at a time ----------
// The hot case of every frame (tiles and fills drawn NORMAL into the stage picture). Each channel
// is div255(c·a + d·(255 − a)), the same rounding as put<Normal, false>, which also gives the
// source itself at a = 255 and the destination itself at a = 0; the alpha of an opaque target
// stays 0xFF.

// Straight pixel with its alpha scaled by a 16.16 multiplier (at most 1), as srcColor<CM_ALPHA>.
inline uint32_t scaleAlpha(uint32_t s, int64_t am) {
    return (static_cast<uint32_t>(((s >> 24) * am + 32768) >> 16) << 24) | (s & 0xFFFFFF);
}

#if BRINDLE_RENDER_SSE2
inline __m128i div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four straight source pixels over four opaque destination pixels.
inline __m128i overOpaque4(__m128i s, __m128i d) {
    const __m128i z = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
    __m128i sl = _mm_unpacklo_epi8(s, z), sh = _mm_unpackhi_epi8(s, z);
    __m128i dl = _mm_unpacklo_epi8(d, z), dh = _mm_unpackhi_epi8(d, z);
    __m128i al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sl, 0xFF), 0xFF);
    __m128i ah = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sh, 0xFF), 0xFF);
    // c·a + d·(255 − a) <= 65025: exact in unsigned 16-bit lanes.
    __m128i xl = _mm_add_epi16(_mm_mullo_epi16(sl, al), _mm_mullo_epi16(dl, _mm_sub_epi16(c255, al)));
    __m128i xh = _mm_add_epi16(_mm_mullo_epi16(sh, ah), _mm_mullo_epi16(dh, _mm_sub_epi16(c255, ah)));
    return _mm_or_si128(_mm_packus_epi16(div255x8(xl), div255x8(xh)), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}
#endif

// What a run of texels is made of, gathered as it is written: all opaque (1), all clear (2) or
// mixed (0).
struct RunKind {
    uint32_t all = 0xFF000000u, any = 0;
    void add(uint32_t v) {
        all &= v;
        any |= v;
    }
    int kind() const {
        if ((all & 0xFF000000u) == 0xFF000000u) return 1;
        return (any & 0xFF000000u) == 0 ? 2 : 0;
    }
};

// A texel with the alpha multiplier applied when the kernel has one (CM_ALPHA).
template <int CM>
inline uint32_t texelOf(uint32_t s, int64_t am) {
    if constexpr (CM == CM_ALPHA) return scaleAlpha(s, am);
    return s;
}

// The texels of one source row for the columns of a quad; returns their RunKind.
template <int CM>
inline int expandRow(uint32_t* out, const uint32_t* srow, const int* xm, int n, int64_t am) {
    RunKind k;
    for (int i = 0; i < n; ++i) {
        uint32_t s = texelOf<CM>(srow[xm[i]], am);
        out[i] = s;
        k.add(s);
    }
    return k.kind();
}

// A short row copy (a tile's width), inline: cheaper than a library call at these sizes.
inline void copyRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#if BRINDLE_RENDER_SSE2
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
#endif
    for (; i < n; ++i) d[i] = s[i];
}

// The same for a column map of pairs, xm[i] = t0 + (i + phase) / 2 (nearest at scale 2, the
// stage's usual magnification): each texel is read once and written twice.
template <int CM>
inline int expandPairs(uint32_t* out, const uint32_t* s, int n, int phase, int64_t am) {
    RunKind k;
    int i = 0;
    if (phase && n > 0) {
        uint32_t v = texelOf<CM>(*s++, am);
        out[i++] = v;
        k.add(v);
    }
#if BRINDLE_RENDER_SSE2
    if constexpr (CM == CM_NONE) {
        __m128i vall = _mm_set1_epi32(-1), vany = _mm_setzero_si128();
        for (; i + 8 <= n; i += 8, s += 4) {
            __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            vall = _mm_and_si128(vall, t);
            vany = _mm_or_si128(vany, t);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi32(t, t));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi32(t, t));
        }
        alignas(16) uint32_t a[4], o[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(a), vall);
        _mm_store_si128(reinterpret_cast<__m128i*>(o), vany);
        k.all &= a[0] & a[1] & a[2] & a[3];
        k.any |= o[0] | o[1] | o[2] | o[3];
    }
#endif
    for (; i < n; i += 2, ++s) {
        uint32_t v = texelOf<CM>(*s, am);
        out[i] = v;
        if (i + 1 < n) out[i + 1] = v;
        k.add(v);
    }
    return k.kind();
}

// Straight pixels src[0, n) over an opaque row.
inline void rowOverOpaqueSse(uint32_t* drow, const uint32_t* src, int n) {
    int i = 0;
#if BRINDLE_RENDER_SSE2
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), z = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i sa = _mm_and_si128(s, amask);
        auto* dp = reinterpret_cast<__m128i*>(drow + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) {
            _mm_storeu_si128(dp, s);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, z)) == 0xFFFF) continue;
        _mm_storeu_si128(dp, overOpaque4(s, _mm_loadu_si128(dp)));
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = src[i];
        put<Blend::Normal, false>(drow + i, (s >> 16) & 255, (s >> 8) & 255, s & 255, s >> 24);
    }
}

// A run of one straight colour (alpha 1..254) over an opaque row.
inline void fillOverOpaqueSse(uint32_t* drow, int lo, int hi, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    int px = lo;
#if BRINDLE_RENDER_SSE2
    const __m128i z = _mm_setzero_si128();
    // c·a for both pixels of a half, then d·(255 − a) added per pixel.
    const __m128i ca = _mm_set_epi16(static_cast<short>(255 * a), static_cast<short>(r * a), static_cast<short>(g * a),
                                     static_cast<short>(b * a), static_cast<short>(255 * a), static_cast<short>(r * a),
                                     static_cast<short>(g * a), static_cast<short>(b * a));
    const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; px + 4 <= hi; px += 4) {
        auto* dp = reinterpret_cast<__m128i*>(drow + px);
        __m128i d = _mm_loadu_si128(dp);
        __m128i xl = _mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpacklo_epi8(d, z), ia));
        __m128i xh = _mm_add_epi16(ca, _mm_mullo_epi16(_mm_unpackhi_epi8(d, z), ia));
        _mm_storeu_si128(dp, _mm_or_si128(_mm_packus_epi16(div255x8(xl), div255x8(xh)), opaque));
    }
#endif
    for (; px < hi; ++px) put<Blend::Normal, false>(drow + px, r, g, b, a);
}

#if BRINDLE_RENDER_AVX2
// The same two loops eight pixels at a time (the byte unpacks and packs work per 128-bit lane, so
// the pixel order comes back unchanged); identical results.
__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) void rowOverOpaqueAvx2(uint32_t* drow, const uint32_t* src, int n) {
    const __m256i amask = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), z = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i sa = _mm256_and_si256(s, amask);
        auto* dp = reinterpret_cast<__m256i*>(drow + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, amask)) == -1) {
            _mm256_storeu_si256(dp, s);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, z)) == -1) continue;
        __m256i d = _mm256_loadu_si256(dp);
        __m256i sl = _mm256_unpacklo_epi8(s, z), sh = _mm256_unpackhi_epi8(s, z);
        __m256i dl = _mm256_unpacklo_epi8(d, z), dh = _mm256_unpackhi_epi8(d, z);
        __m256i al = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sl, 0xFF), 0xFF);
        __m256i ah = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sh, 0xFF), 0xFF);
        __m256i xl = _mm256_add_epi16(_mm256_mullo_epi16(sl, al), _mm256_mullo_epi16(dl, _mm256_sub_epi16(c255, al)));
        __m256i xh = _mm256_add_epi16(_mm256_mullo_epi16(sh, ah), _mm256_mullo_epi16(dh, _mm256_sub_epi16(c255, ah)));
        _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_packus_epi16(div255x16(xl), div255x16(xh)), amask));
    }
    rowOverOpaqueSse(drow + i, src + i, n - i);
}

__attribute__((target("avx2"))) void fillOverOpaqueAvx2(uint32_t* drow, int lo, int hi, uint32_t r, uint32_t g,
                                                        uint32_t b, uint32_t a) {
    const __m256i z = _mm256_setzero_si256();
    const short A = static_cast<short>(255 * a), R = static_cast<short>(r * a), G = static_cast<short>(g * a),
                Bc = static_cast<short>(b * a);
    const __m256i ca = _mm256_set_epi16(A, R, G, Bc, A, R, G, Bc, A, R, G, Bc, A, R, G, Bc);
    const __m256i ia = _mm256_set1_epi16(static_cast<short>(255 - a));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int px = lo;
    for (; px + 8 <= hi; px += 8) {
        auto* dp = reinterpret_cast<__m256i*>(drow + px);
        __m256i d = _mm256_loadu_si256(dp);
        __m256i xl = _mm256_add_epi16(ca, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, z), ia));
        __m256i xh = _mm256_add_epi16(ca, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, z), ia));
        _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_packus_epi16(div255x16(xl), div255x16(xh)), opaque));
    }
    fillOverOpaqueSse(drow, px, hi, r, g, b, a);
}

bool hasAvx2() {
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

inline void rowOverOpaque(uint32_t* drow, const uint32_t* src, int n) {
#if BRINDLE_RENDER_AVX2
    if (n >= 8 && hasAvx2()) return rowOverOpaqueAvx2(drow, src, n);
#endif
    rowOverOpaqueSse(drow, src, n);
}

inline void fillOverOpaque(uint32_t* drow, int lo, int hi, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
#if BRINDLE_RENDER_AVX2
    if (hi - lo >= 8 && hasAvx2()) return fillOverOpaqueAvx2(drow, lo, hi, r, g, b, a);
#endif
    fillOverOpaqueSse(drow, lo, hi, r, g, b, a);
}

// MULTIPLY onto an opaque row. Where the source is opaque, D·(1 − A + C·A) is D·C, and
// div65025(D·C·255) equals div255(D·C) (both round D·C / 255 to nearest; it is never a tie), so
// runs of opaque texels go four or eight at a time; the rest goes pixel by pixel.
inline void rowMultiplyScalar(uint32_t* drow, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i];
        put<Blend::Multiply, false>(drow + i, (s >> 16) & 255, (s >> 8) & 255, s & 255, s >> 24);
    }
}

inline void rowMultiplyOpaqueSse(uint32_t* drow, const uint32_t* src, int n) {
    int i = 0;
#if BRINDLE_RENDER_SSE2
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), z = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i sa = _mm_and_si128(s, amask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) != 0xFFFF) {
            rowMultiplyScalar(drow + i, src + i, 4);
            continue;
        }
        auto* dp = reinterpret_cast<__m128i*>(drow + i);
        __m128i d = _mm_loadu_si128(dp);
        __m128i xl = _mm_mullo_epi16(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z));
        __m128i xh = _mm_mullo_epi16(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z));
        _mm_storeu_si128(dp, _mm_or_si128(_mm_packus_epi16(div255x8(xl), div255x8(xh)), amask));
    }
#endif
    rowMultiplyScalar(drow + i, src + i, n - i);
}

#if BRINDLE_RENDER_AVX2
__attribute__((target("avx2"))) void rowMultiplyOpaqueAvx2(uint32_t* drow, const uint32_t* src, int n) {
    const __m256i amask = _mm256_set1_epi32(static_cast<int>(0xFF000000u)), z = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i sa = _mm256_and_si256(s, amask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, amask)) != -1) {
            rowMultiplyScalar(drow + i, src + i, 8);
            continue;
        }
        auto* dp = reinterpret_cast<__m256i*>(drow + i);
        __m256i d = _mm256_loadu_si256(dp);
        __m256i xl = _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z));
        __m256i xh = _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z));
        _mm256_storeu_si256(dp, _mm256_or_si256(_mm256_packus_epi16(div255x16(xl), div255x16(xh)), amask));
    }
    rowMultiplyOpaqueSse(drow + i, src + i, n - i);
}
#endif

inline void rowMultiplyOpaque(uint32_t* drow, const uint32_t* src, int n) {
#if BRINDLE_RENDER_AVX2
    if (n >= 8 && hasAvx2()) return rowMultiplyOpaqueAvx2(drow, src, n);
#endif
    rowMultiplyOpaqueSse(drow, src, n);
}

// ---------- spans ----------

// Narrows [lo, hi) to the integers p with lim0 <= f0 + k·p < lim1, evaluated exactly as the
// samplers evaluate it, so coverage and sampling never disagree.
inline void narrow(double f0, double k, double lim0, double lim1, int& lo, int& hi) {
    if (lo >= hi) return;
    auto ok = [&](int p) {
        double f = f0 + k * p;
        return f >= lim0 && f < lim1;
    };
    if (k == 0) {
        if (!ok(lo)) hi = lo;
        return;
    }
    double pa = (lim0 - f0) / k, pb = (lim1 - f0) / k;
    double plo, phi;
    if (k > 0) {
        plo = std::ceil(pa);
        phi = std::ceil(pb);
    } else {
        plo = std::floor(pb) + 1;
        phi = std::floor(pa) + 1;
    }
    int nlo = plo <= lo ? lo : (plo >= hi ? hi : static_cast<int>(plo));
    int nhi = phi >= hi ? hi : (phi <= lo ? lo : static_cast<int>(phi));
    if (nhi < nlo) nhi = nlo;
    // Correct the rounding of the division against the exact test.
    while (nlo < nhi && !ok(nlo)) ++nlo;
    while (nhi > nlo && !ok(nhi - 1)) --nhi;
    if (nlo < nhi) {
        while (nlo > lo && ok(nlo - 1)) --nlo;
        while (nhi < hi && ok(nhi)) ++nhi;
    } else {
        // The estimate may have missed a span of one or two pixels near its ends.
        int probe[2] = {nlo - 1, nlo};
        bool found = false;
        for (int p : probe)
            if (p >= lo && p < hi && ok(p)) {
                nlo = p;
                nhi = p + 1;
                found = true;
                break;
            }
        if (!found) {
            lo = hi;
            return;
        }
        while (nlo > lo && ok(nlo - 1)) --nlo;
        while (nhi < hi && ok(nhi)) ++nhi;
    }
    lo = nlo;
    hi = nhi;
}

// Row span of pixel centres inside every clip region.
inline void clipRegions(const Clip& clip, double yc, int& lo, int& hi) {
    for (int i = 0; i < clip.regionCount && lo < hi; ++i) {
        const Clip::Region& r = clip.regions[i];
        const Affine& v = r.inverse;
        narrow(v.a * 0.5 + v.c * yc + v.tx, v.a, r.x0, r.x1, lo, hi);
        narrow(v.b * 0.5 + v.d * yc + v.ty, v.b, r.y0, r.y1, lo, hi);
    }
}

struct RowRange {
    int y0, y1;
};

// Rows that the transformed box (0,0)-(w,h) under m may touch, within the clip.
RowRange rowsOf(const Clip& clip, const Affine& m, double w, double h, double* minxOut = nullptr,
                double* maxxOut = nullptr) {
    double xs[4] = {m.tx, m.a * w + m.tx, m.c * h + m.tx, m.a * w + m.c * h + m.tx};
    double ys[4] = {m.ty, m.b * w + m.ty, m.d * h + m.ty, m.b * w + m.d * h + m.ty};
    double minx = std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]));
    double maxx = std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]));
    double miny = std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]));
    double maxy = std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]));
    if (minxOut) *minxOut = minx;
    if (maxxOut) *maxxOut = maxx;
    RowRange r{clip.y0, clip.y1};
    double fy0 = std::floor(miny) - 1, fy1 = std::ceil(maxy) + 1;
    if (fy0 > r.y0) r.y0 = fy0 >= r.y1 ? r.y1 : static_cast<int>(fy0);
    if (fy1 < r.y1) r.y1 = fy1 <= r.y0 ? r.y0 : static_cast<int>(fy1);
    if (maxx < clip.x0 - 1 || minx > clip.x1 + 1) r.y1 = r.y0;
    return r;
}

// Source texel bounds (inclusive) of an integer rectangle clamped to the sheet.
struct TexBounds {
    int x0, y0, x1, y1;  // inclusive
    int rx, ry;
};

bool texBounds(const Surface& src, double rx, double ry, double rw, double rh, TexBounds& t) {
    double fx0 = std::floor(rx), fy0 = std::floor(ry);
    double fx1 = std::ceil(rx + rw) - 1, fy1 = std::ceil(ry + rh) - 1;
    if (fx1 < 0 || fy1 < 0 || fx0 >= src.width || fy0 >= src.height) return false;
    t.x0 = fx0 < 0 ? 0 : static_cast<int>(fx0);
    t.y0 = fy0 < 0 ? 0 : static_cast<int>(fy0);
    t.x1 = fx1 >= src.width ? src.width - 1 : static_cast<int>(fx1);
    t.y1 = fy1 >= src.height ? src.height - 1 : static_cast<int>(fy1);
    // The rectangle's origin as an integer (bounded: it lies within a pixel of the sheet here).
    t.rx = static_cast<int>(std::max(-1.0, fx0));
    t.ry = static_cast<int>(std::max(-1.0, fy0));
    return t.x0 <= t.x1 && t.y0 <= t.y1;
}

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Scratch for the per-column texel map; grows once and is reused. One per thread, so that a
// bitmap drawn off the main thread (a loader) can never share it with the frame being drawn.
std::vector<int>& columnMap() {
    thread_local std::vector<int> map;
    return map;
}
// Scratch for one expanded source row, likewise.
std::vector<uint32_t>& rowScratch() {
    thread_local std::vector<uint32_t> row;
    return row;
}

// Geometry shared by the quad kernels.
struct QuadJob {
    Surface dst;
    Surface src;
    Clip clip;
    Affine inv;
    double rw, rh, rx, ry;
    TexBounds tb;
    FixedColor fc;
    RowRange rows;
};

template <Blend B, int CM, bool T>
void quadNearestAxis(const QuadJob& j) {
    // u depends on the column only and v on the row only: map each column to its texel once.
    int bx0 = j.clip.x0, bx1 = j.clip.x1;
    double f0u = j.inv.a * 0.5 + j.inv.tx;  // inv.c == 0
    {
        int lo = bx0, hi = bx1;
        narrow(f0u, j.inv.a, 0, j.rw, lo, hi);
        if (lo >= hi) return;
        bx0 = lo;
        bx1 = hi;
    }
    std::vector<int>& xmap = columnMap();
    if (xmap.size() < static_cast<size_t>(bx1 - bx0)) xmap.resize(static_cast<size_t>(bx1 - bx0));
    for (int px = bx0; px < bx1; ++px) {
        double u = f0u + j.inv.a * px;
        xmap[px - bx0] = clampi(j.tb.rx + static_cast<int>(u), j.tb.x0, j.tb.x1);
    }
    // Source-over onto an opaque target: expand each source row once (rows repeat when magnified),
    // then copy it when it is all opaque, skip it when all clear, blend it otherwise.
    constexpr bool kOver = B == Blend::Normal && !T && CM != CM_FULL;
    constexpr bool kMul = B == Blend::Multiply && !T && CM != CM_FULL;  // the darkness overlay
    uint32_t* expanded = nullptr;
    int expandedTy = -1, expandedKind = 0;
    // Column maps of the two common shapes: texels one after another (scale 1) or in pairs (scale 2).
    bool straight = true, pairs = true;
    int phase = 0;
    if constexpr (kOver || kMul) {
        std::vector<uint32_t>& buf = rowScratch();
        if (buf.size() < static_cast<size_t>(bx1 - bx0)) buf.resize(static_cast<size_t>(bx1 - bx0));
        expanded = buf.data() - bx0;
        const int n = bx1 - bx0, t0 = xmap[0];
        phase = n > 1 && xmap[1] != t0 ? 1 : 0;
        for (int i = 0; i < n && (straight || pairs); ++i) {
            straight = straight && xmap[i] == t0 + i;
            pairs = pairs && xmap[i] == t0 + ((i + phase) >> 1);
        }
    }
    for (int py = j.rows.y0; py < j.rows.y1; ++py) {
        double yc = py + 0.5;
        double v = j.inv.d * yc + j.inv.ty + j.inv.b * 0.5;  // inv.b == 0
        if (!(v >= 0 && v < j.rh)) continue;
        int lo = bx0, hi = bx1;
        if (j.clip.regionCount) clipRegions(j.clip, yc, lo, hi);
        if (lo >= hi) continue;
        int ty = clampi(j.tb.ry + static_cast<int>(v), j.tb.y0, j.tb.y1);
        const uint32_t* srow = j.src.pixels + static_cast<size_t>(ty) * j.src.stride;
        uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
        if constexpr (kOver || kMul) {
#if BRINDLE_RENDER_SSE2
            // The rows of a quad lie a stride apart: ask for the one after next early.
            if (py + 2 < j.rows.y1) {
                const char* ahead = reinterpret_cast<const char*>(drow + 2 * static_cast<size_t>(j.dst.stride) + lo);
                _mm_prefetch(ahead, _MM_HINT_T0);
                _mm_prefetch(ahead + 4 * static_cast<size_t>(hi - lo) - 1, _MM_HINT_T0);
            }
#endif
            if (straight && CM == CM_NONE) {
                if constexpr (kMul) rowMultiplyOpaque(drow + lo, srow + xmap[lo - bx0], hi - lo);
                else rowOverOpaque(drow + lo, srow + xmap[lo - bx0], hi - lo);
                continue;
            }
            if (ty != expandedTy) {
                expandedKind = pairs ? expandPairs<CM>(expanded + bx0, srow + xmap[0], bx1 - bx0, phase, j.fc.am)
                                     : expandRow<CM>(expanded + bx0, srow, xmap.data(), bx1 - bx0, j.fc.am);
                expandedTy = ty;
            }
            if constexpr (kMul) {
                if (expandedKind != 2) rowMultiplyOpaque(drow + lo, expanded + lo, hi - lo);
            } else if (expandedKind == 1) {
                copyRow(drow + lo, expanded + lo, hi - lo);
            } else if (expandedKind == 0) {
                rowOverOpaque(drow + lo, expanded + lo, hi - lo);
            }
            continue;
        }
        const int* xm = xmap.data() - bx0;
        for (int px = lo; px < hi; ++px) {
            uint32_t r, g, b, a;
            srcColor<CM>(srow[xm[px]], j.fc, r, g, b, a);
            put<B, T>(drow + px, r, g, b, a);
        }
    }
}

// Rows of a general (turned or sheared) quad: each covered pixel takes sample(u, v), a straight texel
// at the quad-space point (u, v) of its centre.
template <Blend B, int CM, bool T, class Sample>
inline void quadRows(const QuadJob& j, Sample sample) {
    for (int py = j.rows.y0; py < j.rows.y1; ++py) {
        double yc = py + 0.5;
        double f0u = j.inv.a * 0.5 + j.inv.c * yc + j.inv.tx;
        double f0v = j.inv.b * 0.5 + j.inv.d * yc + j.inv.ty;
        int lo = j.clip.x0, hi = j.clip.x1;
        narrow(f0u, j.inv.a, 0, j.rw, lo, hi);
        narrow(f0v, j.inv.b, 0, j.rh, lo, hi);
        if (j.clip.regionCount) clipRegions(j.clip, yc, lo, hi);
        uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
        for (int px = lo; px < hi; ++px) {
            uint32_t r, g, b, a;
            srcColor<CM>(sample(f0u + j.inv.a * px, f0v + j.inv.b * px), j.fc, r, g, b, a);
            put<B, T>(drow + px, r, g, b, a);
        }
    }
}

template <Blend B, int CM, bool T>
void quadNearest(const QuadJob& j) {
    quadRows<B, CM, T>(j, [&j](double u, double v) {
        int tx = clampi(j.tb.rx + static_cast<int>(u), j.tb.x0, j.tb.x1);
        int ty = clampi(j.tb.ry + static_cast<int>(v), j.tb.y0, j.tb.y1);
        return j.src.pixels[static_cast<size_t>(ty) * j.src.stride + tx];
    });
}

// Bilinear sample of the whole source at (x, y) in texel space (centres at +0.5 already removed),
// interpolating premultiplied values; returns straight channels.
inline uint32_t bilinear(const Surface& s, double x, double y) {
    double fx = std::floor(x), fy = std::floor(y);
    double wx = x - fx, wy = y - fy;
    int x0 = fx < -1 ? -1 : (fx > s.width ? s.width : static_cast<int>(fx));
    int y0 = fy < -1 ? -1 : (fy > s.height ? s.height : static_cast<int>(fy));
    int x1 = clampi(x0 + 1, 0, s.width - 1), y1 = clampi(y0 + 1, 0, s.height - 1);
    x0 = clampi(x0, 0, s.width - 1);
    y0 = clampi(y0, 0, s.height - 1);
    uint32_t ix = static_cast<uint32_t>(wx * 256 + 0.5), iy = static_cast<uint32_t>(wy * 256 + 0.5);
    uint32_t p[4] = {s.pixels[static_cast<size_t>(y0) * s.stride + x0], s.pixels[static_cast<size_t>(y0) * s.stride + x1],
                     s.pixels[static_cast<size_t>(y1) * s.stride + x0], s.pixels[static_cast<size_t>(y1) * s.stride + x1]};
    uint32_t w[4] = {(256 - ix) * (256 - iy), ix * (256 - iy), (256 - ix) * iy, ix * iy};  // sum 65536
    uint32_t A = 0, R = 0, G = 0, Bc = 0;
    for (int i = 0; i < 4; ++i) {
        uint32_t a = p[i] >> 24;
        A += a * w[i];
        R += div255(((p[i] >> 16) & 255) * a) * w[i];
        G += div255(((p[i] >> 8) & 255) * a) * w[i];
        Bc += div255((p[i] & 255) * a) * w[i];
    }
    uint32_t a = (A + 32768) >> 16;
    if (a == 0) return 0;
    uint32_t r = std::min<uint32_t>(255, (((R + 32768) >> 16) * 255 + a / 2) / a);
    uint32_t g = std::min<uint32_t>(255, (((G + 32768) >> 16) * 255 + a / 2) / a);
    uint32_t b = std::min<uint32_t>(255, (((Bc + 32768) >> 16) * 255 + a / 2) / a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

template <Blend B, int CM, bool T>
void quadSmooth(const QuadJob& j) {
    quadRows<B, CM, T>(j, [&j](double u, double v) { return bilinear(j.src, j.rx + u - 0.5, j.ry + v - 0.5); });
}

struct FillJob {
    Surface dst;
    Clip clip;
    Affine inv;
    double x, y, w, h;
    uint32_t r, g, b, a;
    RowRange rows;
};

template <Blend B, int CM, bool T>
void fillKernel(const FillJob& j) {
    for (int py = j.rows.y0; py < j.rows.y1; ++py) {
        double yc = py + 0.5;
        int lo = j.clip.x0, hi = j.clip.x1;
        narrow(j.inv.a * 0.5 + j.inv.c * yc + j.inv.tx, j.inv.a, j.x, j.x + j.w, lo, hi);
        narrow(j.inv.b * 0.5 + j.inv.d * yc + j.inv.ty, j.inv.b, j.y, j.y + j.h, lo, hi);
        if (j.clip.regionCount) clipRegions(j.clip, yc, lo, hi);
        if (lo >= hi) continue;
        uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
        if (B == Blend::Normal && j.a == 255) {
            std::fill(drow + lo, drow + hi, (255u << 24) | (j.r << 16) | (j.g << 8) | j.b);
            continue;
        }
        if constexpr (B == Blend::Normal && !T) {
            fillOverOpaque(drow, lo, hi, j.r, j.g, j.b, j.a);
            continue;
        }
        for (int px = lo; px < hi; ++px) put<B, T>(drow + px, j.r, j.g, j.b, j.a);
    }
}

// Calls K<B, CM, T>(job) for the runtime values.
template <template <Blend, int, bool> class K, class Job>
void dispatch(Blend b, int cm, bool t, const Job& job) {
    auto byCm = [&](auto bc) {
        constexpr Blend BB = decltype(bc)::value;
        auto byT = [&](auto cmc) {
            constexpr int C = decltype(cmc)::value;
            if (t) K<BB, C, true>::run(job);
            else K<BB, C, false>::run(job);
        };
        if (cm == CM_NONE) byT(std::integral_constant<int, CM_NONE>{});
        else if (cm == CM_ALPHA) byT(std::integral_constant<int, CM_ALPHA>{});
        else byT(std::integral_constant<int, CM_FULL>{});
    };
    switch (b) {
    case Blend::Add: byCm(std::integral_constant<Blend, Blend::Add>{}); break;
    case Blend::Multiply: byCm(std::integral_constant<Blend, Blend::Multiply>{}); break;
    case Blend::Screen: byCm(std::integral_constant<Blend, Blend::Screen>{}); break;
    case Blend::Subtract: byCm(std::integral_constant<Blend, Blend::Subtract>{}); break;
    case Blend::Erase: byCm(std::integral_constant<Blend, Blend::Erase>{}); break;
    default: byCm(std::integral_constant<Blend, Blend::Normal>{}); break;
    }
}

template <Blend B, int CM, bool T>
struct KAxis {
    static void run(const QuadJob& j) { quadNearestAxis<B, CM, T>(j); }
};
template <Blend B, int CM, bool T>
struct KNearest {
    static void run(const QuadJob& j) { quadNearest<B, CM, T>(j); }
};
template <Blend B, int CM, bool T>
struct KSmooth {
    static void run(const QuadJob& j) { quadSmooth<B, CM, T>(j); }
};
template <Blend B, int CM, bool T>
struct KFill {
    static void run(const FillJob& j) { fillKernel<B, CM, T>(j); }
};

bool targetClip(const Surface& dst, const Clip& in, Clip& out) {
    if (!dst.valid()) return false;
    // Only the regions in use are copied: this runs once per quad.
    out.x0 = in.x0;
    out.y0 = in.y0;
    out.x1 = in.x1;
    out.y1 = in.y1;
    out.regionCount = in.regionCount;
    for (int i = 0; i < in.regionCount; ++i) out.regions[i] = in.regions[i];
    out.intersectBox(0, 0, dst.width, dst.height);
    return !out.empty();
}

}  // namespace

void Rasterizer::drawQuad(const Surface& dst, const Clip& clip, const Surface& src, double rx, double ry,
                          double rw, double rh, const Affine& m, const ColorXf& color, Blend blend, bool smooth) {
    QuadJob j;
    if (!src.valid() || !targetClip(dst, clip, j.clip)) return;
    if (!std::isfinite(rx) || !std::isfinite(ry) || !(rw > 0) || !(rh > 0) || !std::isfinite(rw) ||
        !std::isfinite(rh) || !color.finite())
        return;
    if (!m.invert(j.inv)) return;
    if (!texBounds(src, rx, ry, rw, rh, j.tb)) return;
    j.dst = dst;
    j.src = src;
    j.rw = rw;
    j.rh = rh;
    j.rx = rx;
    j.ry = ry;
    j.fc = toFixed(color);
    if (j.fc.mode != CM_FULL && j.fc.am == 0) return;
    j.rows = rowsOf(j.clip, m, rw, rh);
    if (j.rows.y0 >= j.rows.y1) return;
    if (smooth) dispatch<KSmooth>(blend, j.fc.mode, dst.transparent, j);
    else if (j.inv.b == 0 && j.inv.c == 0) dispatch<KAxis>(blend, j.fc.mode, dst.transparent, j);
    else dispatch<KNearest>(blend, j.fc.mode, dst.transparent, j);
}

void Rasterizer::fillRect(const Surface& dst, const Clip& clip, double x, double y, double w, double h,
                          const Affine& m, uint32_t argb, const ColorXf& color, Blend blend) {
    FillJob j;
    if (!targetClip(dst, clip, j.clip)) return;
    if (!std::isfinite(x) || !std::isfinite(y) || !(w > 0) || !(h > 0) || !std::isfinite(w) ||
        !std::isfinite(h) || !color.finite())
        return;
    if (!m.invert(j.inv)) return;
    FixedColor fc = toFixed(color);
    switch (fc.mode) {
    case CM_NONE: srcColor<CM_NONE>(argb, fc, j.r, j.g, j.b, j.a); break;
    case CM_ALPHA: srcColor<CM_ALPHA>(argb, fc, j.r, j.g, j.b, j.a); break;
    default: srcColor<CM_FULL>(argb, fc, j.r, j.g, j.b, j.a); break;
    }
    if (j.a == 0) return;
    j.dst = dst;
    j.x = x;
    j.y = y;
    j.w = w;
    j.h = h;
    j.rows = rowsOf(j.clip, m * Affine::translation(x, y), w, h);
    if (j.rows.y0 >= j.rows.y1) return;
    dispatch<KFill>(blend, CM_NONE, dst.transparent, j);
}

namespace {

// Straight colour after the colour transform, or 0 when it is invisible.
uint32_t transformedColor(uint32_t argb, const ColorXf& color) {
    FixedColor fc = toFixed(color);
    uint32_t r, g, b, a;
    switch (fc.mode) {
    case CM_NONE: srcColor<CM_NONE>(argb, fc, r, g, b, a); break;
    case CM_ALPHA: srcColor<CM_ALPHA>(argb, fc, r, g, b, a); break;
    default: srcColor<CM_FULL>(argb, fc, r, g, b, a); break;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

struct PathPoint {
    double x, y;
};

// Scratch for the mapped points and one row of sample masks; grows once, one set per thread.
std::vector<PathPoint>& pathScratch() {
    thread_local std::vector<PathPoint> pts;
    return pts;
}
std::vector<uint16_t>& maskScratch(int which) {
    thread_local std::vector<uint16_t> masks[2];
    return masks[which];
}

// Sample k of a pixel (0..15) lies at (x + (k % 4 + 0.5) / 4, y + (k / 4 + 0.5) / 4).
constexpr double sampleOffset(int i) { return (i + 0.5) / 4; }

// Squared distance from (px, py) to the segment a-b.
inline double segmentDistance2(double px, double py, const PathPoint& a, const PathPoint& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return ex * ex + ey * ey;
}

}  // namespace

void Rasterizer::drawPath(const Surface& dst, const Clip& clip, const double* points, const int* subpaths,
                          int subpathCount, const Affine& m, const PathStyle& style, const ColorXf& color,
                          Blend blend) {
    Clip box;
    if (!points || !subpaths || subpathCount <= 0 || !targetClip(dst, clip, box) || !color.finite()) return;
    uint32_t fillColor = style.fill ? transformedColor(style.fillArgb, color) : 0;
    uint32_t lineColor = style.line ? transformedColor(style.lineArgb, color) : 0;
    if ((fillColor >> 24) == 0 && (lineColor >> 24) == 0) return;
    // Stroke half-width in target pixels: the thickness scaled by the matrix's mean scale.
    double scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    double half = style.thickness > 0 ? style.thickness * scale / 2 : 0.5;
    if (!std::isfinite(half) || !std::isfinite(scale)) return;
    if (half < 0.5) half = 0.5;

    std::vector<PathPoint>& pts = pathScratch();
    pts.clear();
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    int total = 0;
    for (int s = 0; s < subpathCount; ++s) total += std::max(0, subpaths[2 * s]);
    for (int i = 0; i < total; ++i) {
        double x = points[2 * i], y = points[2 * i + 1];
        PathPoint p{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        pts.push_back(p);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (pts.empty()) return;
    double grow = (lineColor >> 24) ? half + 1 : 1;
    int x0 = std::max(box.x0, static_cast<int>(std::floor(minX - grow)));
    int x1 = std::min(box.x1, static_cast<int>(std::ceil(maxX + grow)));
    int y0 = std::max(box.y0, static_cast<int>(std::floor(minY - grow)));
    int y1 = std::min(box.y1, static_cast<int>(std::ceil(maxY + grow)));
    if (x0 >= x1 || y0 >= y1) return;
    const int w = x1 - x0;
    std::vector<uint16_t>& fillMask = maskScratch(0);
    std::vector<uint16_t>& lineMask = maskScratch(1);
    if (fillMask.size() < static_cast<size_t>(w)) fillMask.resize(static_cast<size_t>(w));
    if (lineMask.size() < static_cast<size_t>(w)) lineMask.resize(static_cast<size_t>(w));
    thread_local std::vector<double> crossings;
    thread_local std::vector<std::pair<PathPoint, PathPoint>> active;

    // Calls f(a, b) for every edge of the path: every subpath closed for the fill, only closed
    // ones for the stroke.
    auto forEdges = [&](bool closeAll, auto f) {
        int start = 0;
        for (int s = 0; s < subpathCount; ++s) {
            int n = std::max(0, subpaths[2 * s]);
            bool closed = closeAll || subpaths[2 * s + 1] != 0;
            for (int i = 0; i + 1 < n; ++i) f(pts[start + i], pts[start + i + 1]);
            if (n == 1 && !closeAll) f(pts[start], pts[start]);  // a lone point strokes as a dot
            if (closed && n > 2) f(pts[start + n - 1], pts[start]);
            start += n;
        }
    };

    const double half2 = half * half;
    for (int py = y0; py < y1; ++py) {
        int lo = x0, hi = x1;
        if (box.regionCount) clipRegions(box, py + 0.5, lo, hi);
        if (lo >= hi) continue;
        std::fill(fillMask.begin(), fillMask.begin() + w, 0);
        std::fill(lineMask.begin(), lineMask.begin() + w, 0);
        bool anyFill = false, anyLine = false;
        if (fillColor >> 24) {
            // The edges that reach into this pixel row, found once for its four sample rows.
            active.clear();
            forEdges(true, [&](const PathPoint& a, const PathPoint& b) {
                if (std::max(a.y, b.y) >= py && std::min(a.y, b.y) <= py + 1) active.push_back({a, b});
            });
            for (int sy = 0; sy < 4; ++sy) {
                double yc = py + sampleOffset(sy);
                crossings.clear();
                for (const auto& [a, b] : active)
                    if ((a.y <= yc) != (b.y <= yc)) crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
                std::sort(crossings.begin(), crossings.end());
                for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
                    // Sample column i (at (i + 0.5) / 4) is inside when xa <= it < xb.
                    long s0 = static_cast<long>(std::ceil(crossings[k] * 4 - 0.5));
                    long s1 = static_cast<long>(std::ceil(crossings[k + 1] * 4 - 0.5));
                    s0 = std::max<long>(s0, static_cast<long>(lo) * 4);
                    s1 = std::min<long>(s1, static_cast<long>(hi) * 4);
                    if (s0 >= s1) continue;
                    anyFill = true;
                    // Sample columns s0 .. s1 - 1 (never negative: the box lies on the target): the
                    // pixels between the two ends take all four samples of this sample row at once.
                    for (long i = s0; i < s1;) {
                        long px = i >> 2, first = i & 3, last = std::min<long>(4, s1 - (px << 2));
                        uint32_t bits = ((1u << last) - 1) & ~((1u << first) - 1);
                        fillMask[px - x0] |= static_cast<uint16_t>(bits << (sy * 4));
                        i = (px + 1) << 2;
                    }
                }
            }
        }
        if (lineColor >> 24) {
            forEdges(false, [&](const PathPoint& a, const PathPoint& b) {
                if (std::min(a.y, b.y) - half > py + 1 || std::max(a.y, b.y) + half < py) return;
                int ex0 = std::max(lo, static_cast<int>(std::floor(std::min(a.x, b.x) - half)));
                int ex1 = std::min(hi, static_cast<int>(std::ceil(std::max(a.x, b.x) + half)) + 1);
                for (int px = ex0; px < ex1; ++px) {
                    uint16_t bits = lineMask[px - x0];
                    for (int k = 0; k < 16; ++k) {
                        if (bits & (1u << k)) continue;
                        if (segmentDistance2(px + sampleOffset(k % 4), py + sampleOffset(k / 4), a, b) <= half2)
                            bits = static_cast<uint16_t>(bits | (1u << k));
                    }
                    lineMask[px - x0] = bits;
                    anyLine = anyLine || bits;
                }
            });
        }
        if (!anyFill && !anyLine) continue;
        uint32_t* drow = dst.pixels + static_cast<size_t>(py) * dst.stride;
        auto paint = [&](const std::vector<uint16_t>& mask, uint32_t c) {
            uint32_t a = c >> 24;
            for (int px = lo; px < hi; ++px) {
                int n = __builtin_popcount(mask[px - x0]);
                if (n == 0) continue;
                uint32_t ca = (a * static_cast<uint32_t>(n) + 8) / 16;
                if (ca == 255 && blend == Blend::Normal) drow[px] = c;  // what source-over gives at full alpha
                else if (ca) blendPixel(drow + px, (ca << 24) | (c & 0xFFFFFF), blend, dst.transparent);
            }
        };
        if (anyFill) paint(fillMask, fillColor);
        if (anyLine) paint(lineMask, lineColor);
    }
}

void Rasterizer::blendPixel(uint32_t* d, uint32_t s, Blend blend, bool transparentTarget) {
    uint32_t r = (s >> 16) & 255, g = (s >> 8) & 255, b = s & 255, a = s >> 24;
    auto go = [&](auto tag) {
        constexpr Blend B = decltype(tag)::value;
        if (transparentTarget) put<B, true>(d, r, g, b, a);
        else put<B, false>(d, r, g, b, a);
    };
    switch (blend) {
    case Blend::Add: go(std::integral_constant<Blend, Blend::Add>{}); break;
    case Blend::Multiply: go(std::integral_constant<Blend, Blend::Multiply>{}); break;
    case Blend::Screen: go(std::integral_constant<Blend, Blend::Screen>{}); break;
    case Blend::Subtract: go(std::integral_constant<Blend, Blend::Subtract>{}); break;
    case Blend::Erase: go(std::integral_constant<Blend, Blend::Erase>{}); break;
    default: go(std::integral_constant<Blend, Blend::Normal>{}); break;
    }
}

// ---------- triangles ----------

namespace {

struct TriJob {
    Surface dst, src;
    Clip clip;
    Rasterizer::Vertex v[3];
    FixedColor fc;
    bool smooth, repeat, colored;
};

inline double wrap(double t, double size) {
    double r = std::fmod(t, size);
    return r < 0 ? r + size : r;
}

template <Blend B, int CM, bool T>
struct KTri {
    static void run(const TriJob& j) {
        const auto& v0 = j.v[0];
        const auto& v1 = j.v[1];
        const auto& v2 = j.v[2];
        double area = (v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y);
        if (!(area != 0) || !std::isfinite(area)) return;
        double minx = std::min({v0.x, v1.x, v2.x}), maxx = std::max({v0.x, v1.x, v2.x});
        double miny = std::min({v0.y, v1.y, v2.y}), maxy = std::max({v0.y, v1.y, v2.y});
        int x0 = std::max(j.clip.x0, static_cast<int>(std::max(-1e9, std::floor(minx))));
        int x1 = std::min(j.clip.x1, static_cast<int>(std::min(1e9, std::ceil(maxx))) + 1);
        int y0 = std::max(j.clip.y0, static_cast<int>(std::max(-1e9, std::floor(miny))));
        int y1 = std::min(j.clip.y1, static_cast<int>(std::min(1e9, std::ceil(maxy))) + 1);
        // Edge functions oriented so the inside is positive; the top-left rule decides ties.
        const Rasterizer::Vertex* p[3] = {&v0, &v1, &v2};
        double sgn = area > 0 ? 1 : -1;
        auto edge = [&](int i, double x, double y) {
            const auto& a = *p[(i + 1) % 3];
            const auto& b = *p[(i + 2) % 3];
            return sgn * ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x));
        };
        bool topLeft[3];
        for (int i = 0; i < 3; ++i) {
            const auto& a = *p[(i + 1) % 3];
            const auto& b = *p[(i + 2) % 3];
            double dx = (b.x - a.x) * sgn, dy = (b.y - a.y) * sgn;
            topLeft[i] = (dy == 0 && dx < 0) || dy > 0;
        }
        double absArea = std::fabs(area);
        for (int py = y0; py < y1; ++py) {
            double yc = py + 0.5;
            uint32_t* drow = j.dst.pixels + static_cast<size_t>(py) * j.dst.stride;
            for (int px = x0; px < x1; ++px) {
                double xc = px + 0.5;
                double w[3];
                bool in = true;
                for (int i = 0; i < 3 && in; ++i) {
                    w[i] = edge(i, xc, yc);
                    in = w[i] > 0 || (w[i] == 0 && topLeft[i]);
                }
                if (!in) continue;
                if (j.clip.regionCount) {
                    int lo = px, hi = px + 1;
                    clipRegions(j.clip, yc, lo, hi);
                    if (lo >= hi) continue;
                }
                double l0 = w[0] / absArea, l1 = w[1] / absArea, l2 = w[2] / absArea;
                double u = l0 * v0.u + l1 * v1.u + l2 * v2.u;
                double v = l0 * v0.v + l1 * v1.v + l2 * v2.v;
                uint32_t s;
                if (j.smooth) {
                    if (j.repeat) {
                        u = wrap(u, j.src.width);
                        v = wrap(v, j.src.height);
                    }
                    s = bilinear(j.src, u - 0.5, v - 0.5);
                } else {
                    if (j.repeat) {
                        u = wrap(u, j.src.width);
                        v = wrap(v, j.src.height);
                    }
                    int tx = clampi(static_cast<int>(std::max(-1.0, std::min(1e9, std::floor(u)))), 0, j.src.width - 1);
                    int ty = clampi(static_cast<int>(std::max(-1.0, std::min(1e9, std::floor(v)))), 0, j.src.height - 1);
                    s = j.src.pixels[static_cast<size_t>(ty) * j.src.stride + tx];
                }
                if (j.colored) {
                    // Interpolated per-vertex ARGB multipliers.
                    uint32_t m = 0;
                    for (int sh = 0; sh < 32; sh += 8) {
                        double c = l0 * ((v0.color >> sh) & 255) + l1 * ((v1.color >> sh) & 255) +
                                   l2 * ((v2.color >> sh) & 255);
                        uint32_t cm = static_cast<uint32_t>(std::clamp(c + 0.5, 0.0, 255.0));
                        m |= div255(((s >> sh) & 255) * cm) << sh;
                    }
                    s = m;
                }
                uint32_t r, g, b, a;
                srcColor<CM>(s, j.fc, r, g, b, a);
                put<B, T>(drow + px, r, g, b, a);
            }
        }
    }
};

}  // namespace

void Rasterizer::drawTriangle(const Surface& dst, const Clip& clip, const Surface& src, const Vertex& v0,
                              const Vertex& v1, const Vertex& v2, const ColorXf& color, Blend blend, bool smooth,
                              bool repeat) {
    TriJob j;
    if (!src.valid() || !targetClip(dst, clip, j.clip) || !color.finite()) return;
    for (const Vertex* v : {&v0, &v1, &v2})
        if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->u) || !std::isfinite(v->v)) return;
    j.dst = dst;
    j.src = src;
    j.v[0] = v0;
    j.v[1] = v1;
    j.v[2] = v2;
    j.fc = toFixed(color);
    j.smooth = smooth;
    j.repeat = repeat;
    j.colored = v0.color != 0xFFFFFFFFu || v1.color != 0xFFFFFFFFu || v2.color != 0xFFFFFFFFu;
    dispatch<KTri>(blend, j.fc.mode, dst.transparent, j);
}

}  // namespace platform::render
