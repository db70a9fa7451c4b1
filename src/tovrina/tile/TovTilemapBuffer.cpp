/*
 * Works out how many tiles of a map one camera can show and, on the blit path, allocates a bitmap
 * for them. Columns and rows are computed separately from tile size, scale and camera extent, and
 * each update marks the buffer dirty. create runs both updates before makePixels, which reads
 * columns and rows and then replaces width and height with the bitmap's own size.
 */
#include "tovrina/tile/TovTilemapBuffer.h"

#include <algorithm>

#include "runtime/Numbers.h"
#include "tovrina/TovCamera.h"
#include "tovrina/TovG.h"

namespace tovrina::tile {

namespace {

const TovTilemapBuffer::CameraPtr& orMain(const TovTilemapBuffer::CameraPtr& camera) {
    return camera ? camera : TovG::camera;
}

// Tiles of `tile` × `scale` pixels covering `extent`, plus one; at most `count`.
int32_t covering(int32_t tile, int32_t count, double scale, int32_t extent) {
    // The extra tile fills the gap when scrolling leaves a partial tile at both edges: 16-pixel
    // tiles at scale 2 over 320 pixels give 10 + 1 = 11, while a map 8 tiles wide stays at 8.
    int32_t cover = runtime::addInt32(runtime::ceilInt(extent / (tile * scale)), 1);
    return std::min(std::max(count, 0), cover);
}

}  // namespace

std::shared_ptr<TovTilemapBuffer> TovTilemapBuffer::create(int32_t tileWidth, int32_t tileHeight, int32_t widthInTiles,
                                                           int32_t heightInTiles, const CameraPtr& camera,
                                                           double scaleX, double scaleY) {
    auto buffer = std::make_shared<TovTilemapBuffer>();
    buffer->updateColumns(tileWidth, widthInTiles, scaleX, camera);
    buffer->updateRows(tileHeight, heightInTiles, scaleY, camera);
    if (TovG::renderBlit) buffer->makePixels(tileWidth, tileHeight);
    buffer->dirty = true;
    return buffer;
}

void TovTilemapBuffer::updateColumns(int32_t tileWidth, int32_t widthInTiles, double scaleX, const CameraPtr& camera) {
    const CameraPtr& cam = orMain(camera);
    columns = covering(tileWidth, widthInTiles, scaleX, cam ? cam->width : 0);
    width = runtime::toInt32(columns * tileWidth * scaleX);
    dirty = true;
}

void TovTilemapBuffer::updateRows(int32_t tileHeight, int32_t heightInTiles, double scaleY, const CameraPtr& camera) {
    const CameraPtr& cam = orMain(camera);
    rows = covering(tileHeight, heightInTiles, scaleY, cam ? cam->height : 0);
    height = runtime::toInt32(rows * tileHeight * scaleY);
    dirty = true;
}

bool TovTilemapBuffer::isPixelPerfectRender(const CameraPtr& camera) const {
    // A value set here wins even when it is false; draw makes the same choice with its own camera.
    if (pixelPerfectRender) return *pixelPerfectRender;
    const CameraPtr& cam = orMain(camera);
    return cam && cam->pixelPerfectRender;
}

void TovTilemapBuffer::destroy() {
    if (!TovG::renderBlit) return;
    if (pixels) pixels->dispose();
    pixels = nullptr;
    blend = std::nullopt;
}

}  // namespace tovrina::tile
