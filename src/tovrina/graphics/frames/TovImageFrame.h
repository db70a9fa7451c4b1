#pragma once

#include <memory>

#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"

namespace tovrina::graphics::frames {

// The collection of exactly one frame: a whole image, one rectangle of it, an empty frame of a
// size, or the region of another frame. Factories return an equal collection already registered
// with the graphic instead of cutting again.
class TovImageFrame : public TovFramesCollection {
public:
    static std::shared_ptr<TovImageFrame> create(TovGraphic* parent, std::shared_ptr<math::TovPoint> border = nullptr);

    std::shared_ptr<TovFrame> get_frame() const { return frames.empty() ? nullptr : frames[0]; }

    static std::shared_ptr<TovImageFrame> fromImage(const TovGraphicAsset& source);
    // Keeps `region` (not a copy) as the frame's region; a zero width or height is filled in place.
    static std::shared_ptr<TovImageFrame> fromGraphic(const TovGraphicPtr& graphic,
                                                      std::shared_ptr<math::TovRect> region = nullptr);
    static std::shared_ptr<TovImageFrame> fromRectangle(const TovGraphicAsset& source,
                                                        std::shared_ptr<math::TovRect> region);
    static std::shared_ptr<TovImageFrame> fromFrame(TovFrame& source);
    static std::shared_ptr<TovImageFrame> fromEmptyFrame(const TovGraphicPtr& graphic,
                                                         const std::shared_ptr<math::TovRect>& frameRect);
    static std::shared_ptr<TovImageFrame> fromBitmapAddSpacesAndBorders(const TovGraphicAsset& source,
                                                                        math::TovPoint& border,
                                                                        math::TovRect* region = nullptr);
    static std::shared_ptr<TovImageFrame> fromFrameAddSpacesAndBorders(TovFrame& source, math::TovPoint& border);
    static std::shared_ptr<TovImageFrame> findFrame(TovGraphic& graphic, math::TovRect& frameRect,
                                                    math::TovPoint* frameBorder = nullptr);
    static std::shared_ptr<TovImageFrame> findEmptyFrame(TovGraphic& graphic, const math::TovRect& frameRect);

    bool equals(math::TovRect& rect, math::TovPoint& border);
    std::shared_ptr<TovFramesCollection> addBorder(math::TovPoint& border) override;
    void destroy() override;

protected:
    TovImageFrame() = default;
};

}  // namespace tovrina::graphics::frames
