#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"
#include "tovrina/TovBasic.h"
#include "tovrina/addons/tile/TovTileAnimation.h"
#include "tovrina/math/TovMatrix.h"

namespace tovrina::animation {
class TovAnimation;
}
namespace tovrina::graphics::frames {
class TovFrame;
class TovFramesCollection;
}  // namespace tovrina::graphics::frames

namespace tovrina::addons::tile {

// One cell of a slope tile map drawn otherwise than with its plain tile: mirrored, turned by a
// quarter, or cycling through tile ids (each position of the cycle may carry its own flips and
// turn). Tile ids count from 0 like the frames of the map's sheet.
class TovTileSpecial : public TovBasic {
public:
    using FramesPtr = std::shared_ptr<graphics::frames::TovFramesCollection>;
    using FramePtr = std::shared_ptr<graphics::frames::TovFrame>;

    static constexpr int32_t ROTATE_0 = 0;
    static constexpr int32_t ROTATE_90 = 1;
    static constexpr int32_t ROTATE_270 = 2;

    bool flipX = false;
    bool flipY = false;
    int32_t rotate = ROTATE_0;
    FramesPtr frames;        // write through set_frames
    int32_t currTileId = 0;  // write through set_currTileId
    FramePtr currFrame;      // the frame of `frames` at currTileId; none past the sheet's end
    bool _tmp_flipH = false;
    bool _tmp_flipV = false;
    int32_t _tmp_rot = 0;
    std::optional<math::TovMatrix> _matrix;
    std::shared_ptr<TovTileAnimation> animation;
    int32_t _currIndex = 0;
    int32_t _lastIndex = -1;
    std::optional<TovTileFrameParams> _currAnimParam;
    double _frameTimer = 0;
    bool dirty = true;  // blit path: the cell must be repainted

    static std::shared_ptr<TovTileSpecial> create(int32_t tilesetId, bool flipX, bool flipY, int32_t rotate);

    bool isFlipped() const { return flipX || flipY || rotate != ROTATE_0; }
    bool hasAnimation() const { return animation != nullptr; }
    bool isSpecial() const { return isFlipped() || hasAnimation(); }

    void addAnimation(std::vector<int32_t> tiles, double frameRate = 30,
                      std::optional<TovTileAnimation::FramesData> framesData = std::nullopt);
    void fromSpriteAnimation(const animation::TovAnimation& anim);

    int32_t set_currTileId(int32_t id);
    FramesPtr set_frames(FramesPtr value);

    // Tile path: the frame's placement with the flips and turn in force; the map then moves it to
    // the cell.
    math::TovMatrix& getMatrix();
    // Blit path (TovTileSpecialBlitDrawing.cpp): paints the current frame, turned and mirrored, into
    // the bitmap at the point.
    void paint(const std::shared_ptr<platform::display::BitmapData>& bitmap, const platform::geom::Point& at);

    void update(double elapsed) override;
    void destroy() override;

protected:
    TovTileSpecial() = default;

private:
    FramePtr frameAt(int32_t id) const;
    // The flips and turn in force (the animation position's own when it carries them); the angle.
    int applyParams();
};

}  // namespace tovrina::addons::tile
