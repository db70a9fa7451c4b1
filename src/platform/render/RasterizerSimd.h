#pragma once

// Pixel vectors for the rasteriser's row kernels: the same operations on 1 (plain C++), 4 (SSE2) or
// 8 (AVX2) straight ARGB pixels at a time, each giving exactly what the per-pixel rule gives (see
// RasterizerPixels.h) under its stated condition. RasterizerRows.inc builds the row kernels once
// per kind, each kind in a file of its own (RasterizerRows*.cpp); which kind runs is chosen at run
// time (SimdLevel).
// The blend steps a span loop runs for every block (over, overPrep, overWith; the plain kind's
// overConst) are forced inline, as is the span operation that calls them (apply): GCC sizes its
// inlining budget by the file, and with one level's kernels alone in a file it ran out before them
// and left a call per block in the loop, which made alpha-blended sprites about a quarter slower.

#include <cstdint>

#include "platform/render/RasterizerPixels.h"
#include "platform/render/RasterizerSampling.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BRINDLE_RENDER_X86 1

// Code between BRINDLE_AVX2_BEGIN and BRINDLE_AVX2_END is compiled for AVX2 whatever the build's
// own target; it only runs once the processor has been seen to have AVX2 (SimdLevel). GCC and clang
// spell the region differently.
#if defined(__clang__)
#define BRINDLE_AVX2_BEGIN _Pragma("clang attribute push(__attribute__((target(\"avx2\"))), apply_to = function)")
#define BRINDLE_AVX2_END _Pragma("clang attribute pop")
#else
#define BRINDLE_AVX2_BEGIN _Pragma("GCC push_options") _Pragma("GCC target(\"avx2\")")
#define BRINDLE_AVX2_END _Pragma("GCC pop_options")
#endif
#endif

namespace platform::render::raster {

// What a span operation needs besides its pixels: the alpha an opaque texel takes under the alpha
// multiplier, and the multiplier itself (16.16; below 65536 wherever the multiplier is applied).
struct SpanConsts {
    uint32_t a = 255;
    int64_t am = 65536;
};

// The operations of a span of texels written onto an opaque target.
enum SpanOp : int {
    kStore,       // NORMAL, every texel opaque
    kSelect,      // NORMAL, alpha 0 or 255
    kOver,        // NORMAL, any alpha
    kOverConst,   // NORMAL under an alpha multiplier, alpha 0 or 255
    kOverScaled,  // NORMAL under an alpha multiplier, any alpha
    kMul,         // MULTIPLY, every texel opaque
    kMulSelect,   // MULTIPLY, alpha 0 or 255
    kMulAny,      // MULTIPLY, any alpha
    kMulScaled,   // MULTIPLY under an alpha multiplier
};

// A run of one colour drawn source-over (alpha 1..254).
struct FillColor {
    uint32_t r, g, b, a;
};

// One pixel at a time: the rule itself.
struct ScalarV {
    using T = uint32_t;
    static constexpr int N = 1;
    struct Consts {
        uint32_t a;
        int64_t am;
    };
    static Consts consts(const SpanConsts& c) { return {c.a, c.am}; }

    static T set1(uint32_t v) { return v; }
    static T load(const uint32_t* p) { return *p; }
    static T loadRev(const uint32_t* p) { return *p; }  // pixels p[0], p[-1], ...
    static void store(uint32_t* p, T v) { *p = v; }
    // N texels from s (forward) or down from s (reversed), each twice: 2N pixels in lo, hi.
    static void pairs(const uint32_t* s, T& lo, T& hi) { lo = hi = *s; }
    static void pairsRev(const uint32_t* s, T& lo, T& hi) { lo = hi = *s; }

    // Source-over onto an opaque pixel, any alpha.
    static T over(T s, T d) {
        putPixel<Blend::Normal, false>(&d, s);
        return d;
    }
    // The same for texels drawn onto several rows: what depends on the texels alone worked out
    // once. kind: 1 every texel opaque (the texels themselves), 2 every texel clear (nothing),
    // 0 overWith.
    struct OverPrep {
        T s;
        int kind;
    };
    __attribute__((always_inline)) static OverPrep overPrep(T s) {
        return {s, (s >> 24) == 255 ? 1 : ((s >> 24) == 0 ? 2 : 0)};
    }
    static T overWith(const OverPrep& p, T d) { return over(p.s, d); }
    // Source-over of a texel whose alpha is 0 or 255.
    static T select(T s, T d) { return (s >> 31) ? s : d; }
    // Source-over of a texel whose alpha is 0 or 255 under an alpha multiplier (opaque -> k.a).
    __attribute__((always_inline)) static T overConst(T s, T d, const Consts& k) {
        if (s >> 31) put<Blend::Normal, false>(&d, (s >> 16) & 255, (s >> 8) & 255, s & 255, k.a);
        return d;
    }
    static T scaleAlpha(T s, const Consts& k) { return (scaleAlphaOf(s >> 24, k.am) << 24) | (s & 0xFFFFFF); }
    // MULTIPLY onto an opaque pixel: mul for an opaque texel, mulSelect for alpha 0 or 255, mulAny
    // for any alpha.
    static T mul(T s, T d) { return mulAny(s, d); }
    static T mulSelect(T s, T d) { return mulAny(s, d); }
    static T mulAny(T s, T d) {
        putPixel<Blend::Multiply, false>(&d, s);
        return d;
    }

    // Smoothing: the samples of out[0, n) from premultiplied rows r0, r1 (columns i0, i1, weight
    // w of the second; wy of r1), as far as this kind does them at once; returns how many it did.
    static int fourTaps(uint32_t*, int begin, int, const uint32_t*, const uint32_t*, const SmoothColumns&, uint32_t,
                        uint32_t*) {
        return begin;
    }

    // The opacity flags (see OpacityMap) of n texels (8 unless at a row's end).
    static uint8_t chunkFlags(const uint32_t* p, int n = 8) {
        uint32_t all = 0xFF000000u, any = 0, partial = 0;
        for (int i = 0; i < n; ++i) {
            uint32_t a = p[i] >> 24;
            all &= p[i];
            any |= a;
            partial |= (a - 1) < 254;
        }
        return static_cast<uint8_t>(((all >> 24) != 255 ? 1 : 0) | (any ? 2 : 0) | (partial ? 4 : 0));
    }
    static uint8_t flagsOf(int opaqueBits, int clearBits, int full) {
        return static_cast<uint8_t>((opaqueBits != full ? 1 : 0) | (clearBits != full ? 2 : 0) |
                                    ((opaqueBits | clearBits) != full ? 4 : 0));
    }

    using Fill = FillColor;
    static Fill fill(const FillColor& c) { return c; }
    static T fillOver(T d, const Fill& c) {
        put<Blend::Normal, false>(&d, c.r, c.g, c.b, c.a);
        return d;
    }
};

#if BRINDLE_RENDER_X86

// Four pixels (SSE2, always present on x86-64). Source-over onto an opaque pixel is
// div255(c·a + d·(255 − a)) per channel, which put<Normal, false> also gives (the source at 255,
// the destination at 0); MULTIPLY of an opaque texel is div255(D·C), equal to its general formula
// (both round D·C / 255 to nearest, never a tie); the alpha of an opaque target stays 0xFF.
struct Sse2V {
    using T = __m128i;
    static constexpr int N = 4;
    struct Consts {
        __m128i a, ia, am;
    };
    static Consts consts(const SpanConsts& c) {
        return {_mm_set1_epi16(static_cast<short>(c.a)), _mm_set1_epi16(static_cast<short>(255 - c.a)),
                _mm_set1_epi16(static_cast<short>(static_cast<uint16_t>(c.am < 65536 ? c.am : 65535)))};
    }

    static T set1(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
    static T load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static T loadRev(const uint32_t* p) { return _mm_shuffle_epi32(load(p - 3), 0x1B); }
    static void store(uint32_t* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static void pairs(const uint32_t* s, T& lo, T& hi) {
        T x = load(s);
        lo = _mm_unpacklo_epi32(x, x);
        hi = _mm_unpackhi_epi32(x, x);
    }
    static void pairsRev(const uint32_t* s, T& lo, T& hi) {
        T x = loadRev(s);
        lo = _mm_unpacklo_epi32(x, x);
        hi = _mm_unpackhi_epi32(x, x);
    }

    static T opaqueMask() { return _mm_set1_epi32(static_cast<int>(0xFF000000u)); }
    // round(x / 255) for x <= 65025: (x + 128)·257 >> 16 is div255's ((x + 128) + ((x + 128) >> 8)) >> 8
    // (the low byte's share, below 1/256, never reaches the next whole step).
    static T div255(T x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }
    // Each pixel's alpha in the 16-bit lanes of its channels.
    static T alphas(T x16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x16, 0xFF), 0xFF); }
    static T blend16(T s16, T d16, T a, T ia) {
        // c·a + d·(255 − a) <= 65025: exact in unsigned 16-bit lanes.
        return div255(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, ia)));
    }
    static T choose(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
    static T signMask(T s) { return _mm_srai_epi32(s, 31); }

    // c·a per channel and 255 − a per pixel, in 16-bit lanes (low and high halves).
    struct OverPrep {
        T s, cal, cah, ial, iah;
        int kind;
    };
    __attribute__((always_inline)) static OverPrep overPrep(T s) {
        const T amask = opaqueMask(), z = _mm_setzero_si128(), c255 = _mm_set1_epi16(255);
        OverPrep p;
        p.s = s;
        T sa = _mm_and_si128(s, amask);
        p.kind = _mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF ? 1
                 : _mm_movemask_epi8(_mm_cmpeq_epi32(sa, z)) == 0xFFFF   ? 2
                                                                         : 0;
        if (p.kind) return p;
        T sl = _mm_unpacklo_epi8(s, z), sh = _mm_unpackhi_epi8(s, z);
        T al = alphas(sl), ah = alphas(sh);
        const T half = _mm_set1_epi16(128);  // div255's rounding, added once here
        p.cal = _mm_add_epi16(_mm_mullo_epi16(sl, al), half);
        p.cah = _mm_add_epi16(_mm_mullo_epi16(sh, ah), half);
        p.ial = _mm_sub_epi16(c255, al);
        p.iah = _mm_sub_epi16(c255, ah);
        return p;
    }
    __attribute__((always_inline)) static T overWith(const OverPrep& p, T d) {
        // c·a + 128 + d·(255 − a) <= 65153: exact in unsigned 16-bit lanes; then div255's step.
        const T z = _mm_setzero_si128(), k257 = _mm_set1_epi16(257);
        T xl = _mm_mulhi_epu16(_mm_add_epi16(p.cal, _mm_mullo_epi16(_mm_unpacklo_epi8(d, z), p.ial)), k257);
        T xh = _mm_mulhi_epu16(_mm_add_epi16(p.cah, _mm_mullo_epi16(_mm_unpackhi_epi8(d, z), p.iah)), k257);
        return _mm_or_si128(_mm_packus_epi16(xl, xh), opaqueMask());
    }
    __attribute__((always_inline)) static T over(T s, T d) {
        const OverPrep p = overPrep(s);
        return p.kind == 1 ? s : (p.kind == 2 ? d : overWith(p, d));
    }
    static T select(T s, T d) { return choose(signMask(s), s, d); }
    static T overConst(T s, T d, const Consts& k) {
        const T z = _mm_setzero_si128();
        T xl = blend16(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z), k.a, k.ia);
        T xh = blend16(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z), k.a, k.ia);
        return choose(signMask(s), _mm_or_si128(_mm_packus_epi16(xl, xh), opaqueMask()), d);
    }
    static T scaleAlpha(T s, const Consts& k) {
        // (a·am + 32768) >> 16 from the high and low halves of the 16-bit product.
        T a = _mm_srli_epi32(s, 24);
        T hi = _mm_mulhi_epu16(a, k.am), lo = _mm_mullo_epi16(a, k.am);
        T na = _mm_add_epi16(hi, _mm_srli_epi16(lo, 15));
        return _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0xFFFFFF)), _mm_slli_epi32(na, 24));
    }
    static T mul(T s, T d) {
        const T z = _mm_setzero_si128();
        T xl = _mm_mullo_epi16(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z));
        T xh = _mm_mullo_epi16(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z));
        return _mm_or_si128(_mm_packus_epi16(div255(xl), div255(xh)), opaqueMask());
    }
    static T mulSelect(T s, T d) { return choose(signMask(s), mul(s, d), d); }
    static T mulAny(T s, T d) {
        const T amask = opaqueMask();
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, amask), amask)) == 0xFFFF) return mul(s, d);
        alignas(16) uint32_t sv[4], dv[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(sv), s);
        _mm_store_si128(reinterpret_cast<__m128i*>(dv), d);
        for (int i = 0; i < 4; ++i) dv[i] = ScalarV::mulAny(sv[i], dv[i]);
        return _mm_load_si128(reinterpret_cast<const __m128i*>(dv));
    }

    static int fourTaps(uint32_t*, int begin, int, const uint32_t*, const uint32_t*, const SmoothColumns&, uint32_t,
                        uint32_t*) {
        return begin;  // no gathers: the samples go one by one
    }

    static uint8_t chunkFlags(const uint32_t* p) {
        const T amask = opaqueMask(), z = _mm_setzero_si128();
        const T a0 = _mm_and_si128(load(p), amask), a1 = _mm_and_si128(load(p + 4), amask);
        const int opaque = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a0, amask))) |
                           _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a1, amask))) << 4;
        const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a0, z))) |
                          _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a1, z))) << 4;
        return ScalarV::flagsOf(opaque, clear, 0xFF);
    }

    struct Fill {
        __m128i ca, ia;
    };
    static Fill fill(const FillColor& c) {
        // c·a for both pixels of a half (alpha lane 255·a), then d·(255 − a) added per pixel.
        const short A = static_cast<short>(255 * c.a), R = static_cast<short>(c.r * c.a),
                    G = static_cast<short>(c.g * c.a), B = static_cast<short>(c.b * c.a);
        return {_mm_set_epi16(A, R, G, B, A, R, G, B), _mm_set1_epi16(static_cast<short>(255 - c.a))};
    }
    static T fillOver(T d, const Fill& f) {
        const T z = _mm_setzero_si128();
        T xl = div255(_mm_add_epi16(f.ca, _mm_mullo_epi16(_mm_unpacklo_epi8(d, z), f.ia)));
        T xh = div255(_mm_add_epi16(f.ca, _mm_mullo_epi16(_mm_unpackhi_epi8(d, z), f.ia)));
        return _mm_or_si128(_mm_packus_epi16(xl, xh), opaqueMask());
    }
};

BRINDLE_AVX2_BEGIN

// Eight pixels (AVX2, when the processor has it). The byte unpacks and packs work per 128-bit
// lane, so the pixel order comes back unchanged; results are those of Sse2V.
struct Avx2V {
    using T = __m256i;
    static constexpr int N = 8;
    struct Consts {
        __m256i a, ia, am;
    };
    static Consts consts(const SpanConsts& c) {
        return {_mm256_set1_epi16(static_cast<short>(c.a)), _mm256_set1_epi16(static_cast<short>(255 - c.a)),
                _mm256_set1_epi16(static_cast<short>(static_cast<uint16_t>(c.am < 65536 ? c.am : 65535)))};
    }

    static T set1(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
    static T load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static T loadRev(const uint32_t* p) {
        return _mm256_permutevar8x32_epi32(load(p - 7), _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
    }
    static void store(uint32_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static T loadInts(const int* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void pairs(const uint32_t* s, T& lo, T& hi) {
        T x = load(s);
        lo = _mm256_permutevar8x32_epi32(x, _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3));
        hi = _mm256_permutevar8x32_epi32(x, _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7));
    }
    static void pairsRev(const uint32_t* s, T& lo, T& hi) {
        T x = load(s - 7);
        lo = _mm256_permutevar8x32_epi32(x, _mm256_setr_epi32(7, 7, 6, 6, 5, 5, 4, 4));
        hi = _mm256_permutevar8x32_epi32(x, _mm256_setr_epi32(3, 3, 2, 2, 1, 1, 0, 0));
    }

    static T opaqueMask() { return _mm256_set1_epi32(static_cast<int>(0xFF000000u)); }
    static T div255(T x) {
        return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
    }
    static T alphas(T x16) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x16, 0xFF), 0xFF); }
    static T blend16(T s16, T d16, T a, T ia) {
        return div255(_mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, ia)));
    }
    // Where s's top bit is set (alpha 255 of a texel whose alpha is 0 or 255), a; else b.
    static T chooseBySign(T s, T a, T b) {
        return _mm256_castps_si256(
            _mm256_blendv_ps(_mm256_castsi256_ps(b), _mm256_castsi256_ps(a), _mm256_castsi256_ps(s)));
    }

    struct OverPrep {
        T s, cal, cah, ial, iah;
        int kind;
    };
    __attribute__((always_inline)) static OverPrep overPrep(T s) {
        const T amask = opaqueMask(), z = _mm256_setzero_si256(), c255 = _mm256_set1_epi16(255);
        OverPrep p;
        p.s = s;
        T sa = _mm256_and_si256(s, amask);
        p.kind = _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, amask)) == -1 ? 1
                 : _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, z)) == -1   ? 2
                                                                           : 0;
        if (p.kind) return p;
        T sl = _mm256_unpacklo_epi8(s, z), sh = _mm256_unpackhi_epi8(s, z);
        // Each pixel's alpha byte into the four 16-bit lanes of its channels, straight from s.
        const T lo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3, -1, 3,
                                      -1, 7, -1, 7, -1, 7, -1, 7, -1);
        const T hi = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11, -1,
                                      11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
        T al = _mm256_shuffle_epi8(s, lo), ah = _mm256_shuffle_epi8(s, hi);
        const T half = _mm256_set1_epi16(128);
        p.cal = _mm256_add_epi16(_mm256_mullo_epi16(sl, al), half);
        p.cah = _mm256_add_epi16(_mm256_mullo_epi16(sh, ah), half);
        p.ial = _mm256_sub_epi16(c255, al);
        p.iah = _mm256_sub_epi16(c255, ah);
        return p;
    }
    __attribute__((always_inline)) static T overWith(const OverPrep& p, T d) {
        const T z = _mm256_setzero_si256(), k257 = _mm256_set1_epi16(257);
        T xl = _mm256_mulhi_epu16(_mm256_add_epi16(p.cal, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, z), p.ial)), k257);
        T xh = _mm256_mulhi_epu16(_mm256_add_epi16(p.cah, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, z), p.iah)), k257);
        return _mm256_or_si256(_mm256_packus_epi16(xl, xh), opaqueMask());
    }
    __attribute__((always_inline)) static T over(T s, T d) {
        const OverPrep p = overPrep(s);
        return p.kind == 1 ? s : (p.kind == 2 ? d : overWith(p, d));
    }
    static T select(T s, T d) { return chooseBySign(s, s, d); }
    static T overConst(T s, T d, const Consts& k) {
        const T z = _mm256_setzero_si256();
        T xl = blend16(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z), k.a, k.ia);
        T xh = blend16(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z), k.a, k.ia);
        return chooseBySign(s, _mm256_or_si256(_mm256_packus_epi16(xl, xh), opaqueMask()), d);
    }
    static T scaleAlpha(T s, const Consts& k) {
        T a = _mm256_srli_epi32(s, 24);
        T hi = _mm256_mulhi_epu16(a, k.am), lo = _mm256_mullo_epi16(a, k.am);
        T na = _mm256_add_epi16(hi, _mm256_srli_epi16(lo, 15));
        return _mm256_or_si256(_mm256_and_si256(s, _mm256_set1_epi32(0xFFFFFF)), _mm256_slli_epi32(na, 24));
    }
    static T mul(T s, T d) {
        const T z = _mm256_setzero_si256();
        T xl = _mm256_mullo_epi16(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z));
        T xh = _mm256_mullo_epi16(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z));
        return _mm256_or_si256(_mm256_packus_epi16(div255(xl), div255(xh)), opaqueMask());
    }
    static T mulSelect(T s, T d) { return chooseBySign(s, mul(s, d), d); }
    static T mulAny(T s, T d) {
        const T amask = opaqueMask();
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, amask), amask)) == -1) return mul(s, d);
        alignas(32) uint32_t sv[8], dv[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(sv), s);
        _mm256_store_si256(reinterpret_cast<__m256i*>(dv), d);
        for (int i = 0; i < 8; ++i) dv[i] = ScalarV::mulAny(sv[i], dv[i]);
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(dv));
    }

    // Eight samples at a time, with the arithmetic of fourTap: two channels per 32-bit lane, 16 bits
    // apart; each row's sum (at most 255·256) in 16 bits; the two rows' sum of products split into
    // high and low 16-bit halves, so that round(sum / 65536) is the high halves plus the carry of
    // the low ones. Where the eight samples read eight neighbouring texels and their right-hand
    // neighbours (magnification), the texels come from two loads per row and a permutation; else
    // from gathers. Back to straight colour: an opaque sample is already straight; otherwise
    // round(x·255 / a) = floor((x·255 + floor(a / 2) + 0.25) · (1 / a)) in single precision, exact
    // here: the true quotient lies at least 0.25 / 255 from any integer, the two roundings move it
    // by less than 255 · 2^-23.
    // Samples [begin, end) of a row (column numbers from the quad's first) in whole blocks of eight
    // from the first block boundary, into out, or (overDst not null) drawn source-over onto the
    // opaque row overDst at once; returns where it stopped (the rest goes one by one).
    static int fourTaps(uint32_t* out, int begin, int end, const uint32_t* r0, const uint32_t* r1,
                        const SmoothColumns& cols, uint32_t wy, uint32_t* overDst) {
        const T m8 = _mm256_set1_epi32(0x00FF00FF), one = _mm256_set1_epi16(1);
        const T wyv = _mm256_set1_epi16(static_cast<short>(wy)), vyv = _mm256_set1_epi16(static_cast<short>(256 - wy));
        const T h8192 = _mm256_set1_epi16(8192), lo16 = _mm256_set1_epi32(0xFFFF);
        const T opaque = _mm256_set1_epi32(255);
        const int* q0 = reinterpret_cast<const int*>(r0);
        const int* q1 = reinterpret_cast<const int*>(r1);
        auto rowSum = [&](T p0, T p1, T v16, T w16, T& rb, T& ag) {
            rb = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(p0, m8), v16),
                                  _mm256_mullo_epi16(_mm256_and_si256(p1, m8), w16));
            ag = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(p0, 8), m8), v16),
                                  _mm256_mullo_epi16(_mm256_and_si256(_mm256_srli_epi32(p1, 8), m8), w16));
        };
        // round((h0·vy + h1·wy) / 65536) per 16-bit field.
        auto columnSum = [&](T h0, T h1) {
            T lo0 = _mm256_mullo_epi16(h0, vyv), lo1 = _mm256_mullo_epi16(h1, wyv);
            T hi = _mm256_add_epi16(_mm256_mulhi_epu16(h0, vyv), _mm256_mulhi_epu16(h1, wyv));
            // floor((lo0 + lo1) / 2) without leaving 16 bits, then its carry past 65536 once 32768 is added.
            T half = _mm256_add_epi16(_mm256_add_epi16(_mm256_srli_epi16(lo0, 1), _mm256_srli_epi16(lo1, 1)),
                                      _mm256_and_si256(_mm256_and_si256(lo0, lo1), one));
            T carry = _mm256_srli_epi16(_mm256_add_epi16(_mm256_srli_epi16(half, 1), h8192), 14);
            return _mm256_add_epi16(hi, carry);
        };
        int i = (begin + 7) & ~7;
        if (i != begin) return begin;  // a row starting inside a block (a turned clip): one by one
        for (; i + 8 <= end; i += 8) {
            const T w16 = loadInts(cols.w16 + i), v16 = loadInts(cols.v16 + i);
            const int base = cols.base[i >> 3];
            T p00, p01, p10, p11;
            if (base >= 0) {
                const T idx = loadInts(cols.idx + i);
                p00 = _mm256_permutevar8x32_epi32(load(r0 + base), idx);
                p01 = _mm256_permutevar8x32_epi32(load(r0 + base + 1), idx);
                p10 = _mm256_permutevar8x32_epi32(load(r1 + base), idx);
                p11 = _mm256_permutevar8x32_epi32(load(r1 + base + 1), idx);
            } else {
                const T x0 = loadInts(cols.i0 + i), x1 = loadInts(cols.i1 + i);
                p00 = _mm256_i32gather_epi32(q0, x0, 4);
                p01 = _mm256_i32gather_epi32(q0, x1, 4);
                p10 = _mm256_i32gather_epi32(q1, x0, 4);
                p11 = _mm256_i32gather_epi32(q1, x1, 4);
            }
            T rb0, ag0, rb1, ag1;
            rowSum(p00, p01, v16, w16, rb0, ag0);
            rowSum(p10, p11, v16, w16, rb1, ag1);
            const T rb = columnSum(rb0, rb1), ag = columnSum(ag0, ag1);
            const T a = _mm256_srli_epi32(ag, 16);
            T r = _mm256_srli_epi32(rb, 16), g = _mm256_and_si256(ag, lo16), b = _mm256_and_si256(rb, lo16);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, opaque)) != -1) {
                const __m256 inv = _mm256_div_ps(_mm256_set1_ps(1.0f), _mm256_cvtepi32_ps(a));
                const __m256 bias = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(a, 1)), _mm256_set1_ps(0.25f));
                const T clear = _mm256_cmpeq_epi32(a, _mm256_setzero_si256());
                auto straight = [&](T x) {
                    __m256 num = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_mullo_epi32(x, opaque)), bias);
                    return _mm256_andnot_si256(clear, _mm256_cvttps_epi32(_mm256_mul_ps(num, inv)));
                };
                r = straight(r);
                g = straight(g);
                b = straight(b);
            }
            const T sample = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(a, 24), _mm256_slli_epi32(r, 16)),
                                             _mm256_or_si256(_mm256_slli_epi32(g, 8), b));
            if (overDst) store(overDst + i, over(sample, load(overDst + i)));
            else store(out + i, sample);
        }
        return i;
    }

    static uint8_t chunkFlags(const uint32_t* p) {
        const T amask = opaqueMask(), a = _mm256_and_si256(load(p), amask);
        const int opaque = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(a, amask)));
        const int clear = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(a, _mm256_setzero_si256())));
        return ScalarV::flagsOf(opaque, clear, 0xFF);
    }

    struct Fill {
        __m256i ca, ia;
    };
    static Fill fill(const FillColor& c) {
        const short A = static_cast<short>(255 * c.a), R = static_cast<short>(c.r * c.a),
                    G = static_cast<short>(c.g * c.a), B = static_cast<short>(c.b * c.a);
        return {_mm256_set_epi16(A, R, G, B, A, R, G, B, A, R, G, B, A, R, G, B),
                _mm256_set1_epi16(static_cast<short>(255 - c.a))};
    }
    static T fillOver(T d, const Fill& f) {
        const T z = _mm256_setzero_si256();
        T xl = div255(_mm256_add_epi16(f.ca, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, z), f.ia)));
        T xh = div255(_mm256_add_epi16(f.ca, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, z), f.ia)));
        return _mm256_or_si256(_mm256_packus_epi16(xl, xh), opaqueMask());
    }
};

BRINDLE_AVX2_END

#endif  // BRINDLE_RENDER_X86

}  // namespace platform::render::raster
