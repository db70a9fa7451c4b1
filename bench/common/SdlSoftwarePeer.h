#pragma once

// SDL2's own software renderer as a peer for rasteriser benchmarks: the same picture drawn with
// SDL_RenderCopy into an ARGB surface in memory, so that a benchmark can print both timings in one
// run and check that both drew the same thing. Headless: SDL's dummy video driver, no window.
//
//   bench::SdlSoftwarePeer peer(480, 512);
//   SDL_Texture* t = peer.upload(sheetPixels, 256, 256, 256, /*linear=*/false);
//   peer.fill(0xFF000000);
//   peer.draw(t, {0, 0, 16, 16}, {10, 20, 32, 32}, /*alpha=*/128);
//   peer.flush();
//   auto diff = peer.differenceFrom(ourPixels, ourStride);

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

class SdlSoftwarePeer {
public:
    // How far two pictures are apart: the largest difference of one channel and how many pixels differ.
    struct Difference {
        int maxChannel = 0;
        long pixels = 0;
        bool same() const { return pixels == 0; }
    };

    SdlSoftwarePeer(int width, int height) : width_(width), height_(height) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);  // an explicit choice of the caller wins
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            fail("SDL_InitSubSystem");
            return;
        }
        video_ = true;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) {
            fail("SDL_CreateRGBSurfaceWithFormat");
            return;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) fail("SDL_CreateSoftwareRenderer");
    }
    ~SdlSoftwarePeer() {
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlSoftwarePeer(const SdlSoftwarePeer&) = delete;
    SdlSoftwarePeer& operator=(const SdlSoftwarePeer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // A texture of straight ARGB pixels (`stride` counts pixels), alpha-blended when drawn, sampled
    // nearest or linearly when scaled. Owned by the peer. Null on failure (see error()).
    SDL_Texture* upload(const uint32_t* argb, int w, int h, int stride, bool linear) {
        if (!ok()) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) {
            fail("SDL_CreateTexture");
            return nullptr;
        }
        textures_.push_back(t);
        if (SDL_UpdateTexture(t, nullptr, argb, stride * 4) != 0 ||
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND) != 0 ||
            SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) != 0) {
            fail("texture set-up");
            return nullptr;
        }
        return t;
    }

    // Every pixel of the picture set to one colour, at once (not queued).
    void fill(uint32_t argb) {
        if (!ok()) return;
        SDL_RenderFlush(renderer_);
        SDL_FillRect(surface_, nullptr, argb);
    }
    // The picture set from straight ARGB pixels of the peer's size (`stride` counts pixels).
    void load(const uint32_t* argb, int stride) {
        if (!ok()) return;
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < height_; ++y)
            std::copy(argb + static_cast<size_t>(y) * stride, argb + static_cast<size_t>(y) * stride + width_, row(y));
    }

    // Draws the texture's rectangle `src` into `dst` with an alpha multiplier (255 = none).
    void draw(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, uint8_t alpha = 255) {
        SDL_SetTextureAlphaMod(t, alpha);
        SDL_RenderCopy(renderer_, t, &src, &dst);
    }
    // Carries out every queued draw; the picture is complete afterwards.
    void flush() {
        if (ok()) SDL_RenderFlush(renderer_);
    }

    const uint32_t* pixels() const { return surface_ ? static_cast<const uint32_t*>(surface_->pixels) : nullptr; }
    int stride() const { return surface_ ? surface_->pitch / 4 : 0; }

    // Compares the peer's picture (flushed) with ours, channel by channel.
    Difference differenceFrom(const uint32_t* ours, int oursStride) const {
        Difference d;
        if (!pixels()) return d;
        for (int y = 0; y < height_; ++y) {
            const uint32_t* a = ours + static_cast<size_t>(y) * oursStride;
            const uint32_t* b = pixels() + static_cast<size_t>(y) * stride();
            for (int x = 0; x < width_; ++x) {
                if (a[x] == b[x]) continue;
                ++d.pixels;
                for (int sh = 0; sh < 32; sh += 8) {
                    int c = std::abs(static_cast<int>((a[x] >> sh) & 255) - static_cast<int>((b[x] >> sh) & 255));
                    if (c > d.maxChannel) d.maxChannel = c;
                }
            }
        }
        return d;
    }

private:
    uint32_t* row(int y) { return static_cast<uint32_t*>(surface_->pixels) + static_cast<size_t>(y) * stride(); }
    void fail(const char* what) { error_ = std::string(what) + ": " + SDL_GetError(); }

    int width_, height_;
    bool video_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    std::string error_;
};

}  // namespace bench
