/*
 * Keeps the current tile id, its sheet frame and the flips and turn of one map cell in step.
 * update picks the id and optional parameters from the animation, and applyParams later turns them
 * into the _tmp_ values and an angle for getMatrix or paint. Both drawing paths therefore show
 * whatever the last update or setter left behind.
 */
#include "tovrina/addons/tile/TovTileSpecial.h"

#include <utility>

#include "tovrina/TovG.h"
#include "tovrina/animation/TovAnimation.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::addons::tile {

std::shared_ptr<TovTileSpecial> TovTileSpecial::create(int32_t tilesetId, bool flipX_, bool flipY_, int32_t rotate_) {
    std::shared_ptr<TovTileSpecial> tile(new TovTileSpecial());
    tile->set_currTileId(tilesetId);
    tile->flipX = flipX_;
    tile->flipY = flipY_;
    tile->rotate = rotate_;
    tile->_matrix.emplace();
    return tile;
}

void TovTileSpecial::addAnimation(std::vector<int32_t> tiles, double frameRate,
                                  std::optional<TovTileAnimation::FramesData> framesData) {
    // _currIndex and _frameTimer carry on from a previous animation; update copes with an index
    // beyond a shorter list.
    animation =
        std::make_shared<TovTileAnimation>("tileAnim", std::move(tiles), frameRate, true, std::move(framesData));
}

void TovTileSpecial::fromSpriteAnimation(const animation::TovAnimation& anim) {
    std::vector<int32_t> ids;
    if (anim._frames) ids.assign(anim._frames->begin(), anim._frames->end());
    animation = std::make_shared<TovTileAnimation>(anim.name.value_or(""), std::move(ids), anim.frameRate, anim.looped);
}

TovTileSpecial::FramePtr TovTileSpecial::frameAt(int32_t id) const {
    if (!frames || id < 0 || static_cast<size_t>(id) >= frames->frames.size()) return nullptr;
    return frames->frames[static_cast<size_t>(id)];
}

// Id and sheet may be set in either order: without a sheet only the id is stored, and set_frames
// looks up the frame later.
int32_t TovTileSpecial::set_currTileId(int32_t id) {
    if (frames) currFrame = frameAt(id);
    currTileId = id;
    return id;
}

TovTileSpecial::FramesPtr TovTileSpecial::set_frames(FramesPtr value) {
    frames = value;
    if (value) currFrame = frameAt(currTileId);
    return value;
}

void TovTileSpecial::update(double elapsed) {
    if (TovG::renderBlit) dirty = false;
    // Written as a negated comparison so that a NaN delay also returns here; the loop below needs
    // a positive delay to end.
    if (!animation || !(animation->delay > 0)) return;

    const double delay = animation->delay;
    const auto count = static_cast<int64_t>(animation->frames.size());
    _frameTimer += elapsed;
    if (_frameTimer > delay) {
        // Saved once before all the steps, so dirty compares the positions before and after the
        // whole advance. With delay 0.1 and 0.25 on the timer, two steps are taken and about 0.05
        // is left.
        _lastIndex = _currIndex;
        // Several steps in one update when the time spans more than one; the cycle always wraps.
        while (_frameTimer > delay) {
            _frameTimer -= delay;
            _currIndex = _currIndex < count - 1 ? _currIndex + 1 : 0;
        }
    }

    // An empty list, or an index past its end, falls back to tile id 0.
    const bool onList = _currIndex >= 0 && _currIndex < count;
    const int32_t id = onList ? animation->frames[static_cast<size_t>(_currIndex)] : 0;
    if (frames) currFrame = frameAt(id);
    currTileId = id;
    if (animation->framesData) {
        const auto& data = *animation->framesData;
        const bool hasEntry = _currIndex >= 0 && static_cast<size_t>(_currIndex) < data.size();
        _currAnimParam = hasEntry ? data[static_cast<size_t>(_currIndex)] : std::nullopt;
    }
    if (TovG::renderBlit) dirty = _currIndex != _lastIndex;
}

int TovTileSpecial::applyParams() {
    // An animation entry replaces all three values rather than combining with them: a tile with
    // flipX set is drawn unmirrored at a position whose entry has flipX false.
    _tmp_flipH = flipX;
    _tmp_flipV = flipY;
    _tmp_rot = rotate;
    if (_currAnimParam) {
        _tmp_flipH = _currAnimParam->flipX;
        _tmp_flipV = _currAnimParam->flipY;
        _tmp_rot = _currAnimParam->rotate;
    }
    if (_tmp_rot == ROTATE_90) return 90;
    if (_tmp_rot == ROTATE_270) return -90;
    return 0;
}

// The returned reference is to the tile's own matrix, which the next call overwrites.
math::TovMatrix& TovTileSpecial::getMatrix() {
    if (!_matrix) _matrix.emplace();
    const int angle = applyParams();
    // The frame sets the whole matrix from its own placement; a frame without one starts from identity.
    _matrix->identity();
    if (currFrame) currFrame->prepareMatrix(*_matrix, angle, _tmp_flipH, _tmp_flipV);
    return *_matrix;
}

void TovTileSpecial::destroy() {
    TovBasic::destroy();
    animation = util::TovDestroyUtil::destroy(animation);
    _currAnimParam = std::nullopt;
    _matrix = std::nullopt;
    currFrame = nullptr;
    frames = nullptr;
}

}  // namespace tovrina::addons::tile
