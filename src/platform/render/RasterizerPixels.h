#pragma once

// The rasteriser's per-pixel rules: colour transforms in fixed point and blending onto one straight
// destination pixel. Every faster path gives exactly what these give.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/render/Blend.h"
#include "platform/render/ColorXf.h"

namespace platform::render::raster {

// round(x / 255) for 0 <= x <= 65535.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
// round(x / 65025) for the products of two 0..255 factors and a third.
inline uint32_t div65025(uint32_t x) { return (x + 32512) / 65025; }

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// floor(x), exactly, without a library call where the value fits the integer conversion (the
// processor need not have a rounding instruction).
__attribute__((always_inline)) inline double floorFast(double x) {
    if (!(x > -4.5e15 && x < 4.5e15)) return std::floor(x);
    const double t = static_cast<double>(static_cast<int64_t>(x));
    return t - (t > x ? 1.0 : 0.0);  // a select, not a branch: negative values come and go
}

// ---------- colour transform in 16.16 fixed point ----------

// CM_NONE: no change; CM_ALPHA: an alpha multiplier below 1 only; CM_FULL: anything else.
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

inline FixedColor toFixed(const ColorXf& c) {
    FixedColor f;
    if (c.rm == 1 && c.gm == 1 && c.bm == 1 && !c.hasOffsets()) {  // the usual case: alpha at most
        f.am = fixMul(c.am);
        f.mode = f.am == 65536 ? CM_NONE : (f.am < 65536 ? CM_ALPHA : CM_FULL);
        return f;
    }
    f.rm = fixMul(c.rm);
    f.gm = fixMul(c.gm);
    f.bm = fixMul(c.bm);
    f.am = fixMul(c.am);
    f.ro = fixOff(c.ro);
    f.go = fixOff(c.go);
    f.bo = fixOff(c.bo);
    f.ao = fixOff(c.ao);
    if (f.rm == 65536 && f.gm == 65536 && f.bm == 65536 && f.ro == 0 && f.go == 0 && f.bo == 0 && f.ao == 0)
        f.mode = f.am == 65536 ? CM_NONE : CM_ALPHA;
    else f.mode = CM_FULL;
    if (f.am > 65536 && f.mode == CM_ALPHA) f.mode = CM_FULL;  // alpha multiplier above 1 needs the clamp
    return f;
}

inline uint32_t clampChan(int64_t v) {
    v = (v + 32768) >> 16;
    return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Alpha scaled by a 16.16 multiplier of at most 1, as srcColor<CM_ALPHA> does it.
inline uint32_t scaleAlphaOf(uint32_t a, int64_t am) { return static_cast<uint32_t>((a * am + 32768) >> 16); }

// Straight source pixel -> transformed straight channels.
template <int CM>
inline void srcColor(uint32_t s, const FixedColor& f, uint32_t& r, uint32_t& g, uint32_t& b, uint32_t& a) {
    r = (s >> 16) & 255;
    g = (s >> 8) & 255;
    b = s & 255;
    a = s >> 24;
    if constexpr (CM == CM_ALPHA) {
        a = scaleAlphaOf(a, f.am);
    } else if constexpr (CM == CM_FULL) {
        r = clampChan(r * f.rm + f.ro);
        g = clampChan(g * f.gm + f.go);
        b = clampChan(b * f.bm + f.bo);
        a = clampChan(a * f.am + f.ao);
    }
}

// The straight colour `argb` after a colour transform.
inline uint32_t transformedColor(uint32_t argb, const ColorXf& color) {
    FixedColor fc = toFixed(color);
    uint32_t r, g, b, a;
    switch (fc.mode) {
        case CM_NONE: srcColor<CM_NONE>(argb, fc, r, g, b, a); break;
        case CM_ALPHA: srcColor<CM_ALPHA>(argb, fc, r, g, b, a); break;
        default: srcColor<CM_FULL>(argb, fc, r, g, b, a); break;
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// ---------- blending onto one straight destination pixel ----------
// B: the operation; T: whether the target keeps alpha (else it is opaque and stays so).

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

// put() of a straight pixel.
template <Blend B, bool T>
inline void putPixel(uint32_t* d, uint32_t s) {
    put<B, T>(d, (s >> 16) & 255, (s >> 8) & 255, s & 255, s >> 24);
}

// Calls f(std::integral_constant<Blend, B>) for the run-time blend.
template <class F>
inline void withBlend(Blend b, F&& f) {
    switch (b) {
        case Blend::Add: f(std::integral_constant<Blend, Blend::Add>{}); break;
        case Blend::Multiply: f(std::integral_constant<Blend, Blend::Multiply>{}); break;
        case Blend::Screen: f(std::integral_constant<Blend, Blend::Screen>{}); break;
        case Blend::Subtract: f(std::integral_constant<Blend, Blend::Subtract>{}); break;
        case Blend::Erase: f(std::integral_constant<Blend, Blend::Erase>{}); break;
        default: f(std::integral_constant<Blend, Blend::Normal>{}); break;
    }
}

// Calls K<B, CM, T>::run(job) for the run-time values.
template <template <Blend, int, bool> class K, class Job>
inline void dispatch(Blend b, int cm, bool t, const Job& job) {
    withBlend(b, [&](auto bc) {
        constexpr Blend BB = decltype(bc)::value;
        auto byT = [&](auto cmc) {
            constexpr int C = decltype(cmc)::value;
            if (t) K<BB, C, true>::run(job);
            else K<BB, C, false>::run(job);
        };
        if (cm == CM_NONE) byT(std::integral_constant<int, CM_NONE>{});
        else if (cm == CM_ALPHA) byT(std::integral_constant<int, CM_ALPHA>{});
        else byT(std::integral_constant<int, CM_FULL>{});
    });
}

}  // namespace platform::render::raster
