#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"

namespace tovrina::graphics::frames {

// A grid of equal tiles cut from an image, stored row by row (index = row × numCols + column).
// Grids are found again through the graphic's registry instead of cutting twice.
class TovTileFrames : public TovFramesCollection {
public:
    std::shared_ptr<TovFrame> atlasFrame;  // not owned
    std::shared_ptr<math::TovRect> region;
    std::shared_ptr<math::TovPoint> tileSize;
    std::shared_ptr<math::TovPoint> tileSpacing;
    int numRows = 0;
    int numCols = 0;

    static std::shared_ptr<TovTileFrames> create(TovGraphic* parent, std::shared_ptr<math::TovPoint> border = nullptr);

    // tileSize, region and tileSpacing are kept (not copied), floored in place and released by destroy.
    static std::shared_ptr<TovTileFrames> fromGraphic(const TovGraphicPtr& graphic,
                                                      std::shared_ptr<math::TovPoint> tileSize,
                                                      std::shared_ptr<math::TovRect> region = nullptr,
                                                      std::shared_ptr<math::TovPoint> tileSpacing = nullptr);
    static std::shared_ptr<TovTileFrames> fromRectangle(const TovGraphicAsset& source,
                                                        std::shared_ptr<math::TovPoint> tileSize,
                                                        std::shared_ptr<math::TovRect> region = nullptr,
                                                        std::shared_ptr<math::TovPoint> tileSpacing = nullptr);
    static std::shared_ptr<TovTileFrames> fromFrame(const std::shared_ptr<TovFrame>& frame,
                                                    std::shared_ptr<math::TovPoint> tileSize,
                                                    std::shared_ptr<math::TovPoint> tileSpacing = nullptr);
    static std::shared_ptr<TovTileFrames> fromFrames(const std::vector<std::shared_ptr<TovFrame>>& frames);
    static std::shared_ptr<TovTileFrames> fromAtlasByPrefix(const TovFramesCollection& frames,
                                                            const std::string& prefix);
    // The grid cut from a cached copy of the region with spaces and borders. The region's tiles lie
    // `sourceSpacing` apart (none when null): a sheet laid out with spacing is cut from its own
    // pixels, its margin being the region's corner.
    static std::shared_ptr<TovTileFrames> fromBitmapAddSpacesAndBorders(
        const TovGraphicAsset& source, math::TovPoint& tileSize, math::TovPoint* tileSpacing = nullptr,
        math::TovPoint* tileBorder = nullptr, math::TovRect* region = nullptr, math::TovPoint* sourceSpacing = nullptr);
    static std::shared_ptr<TovTileFrames> fromFrameAddSpacesAndBorders(TovFrame& frame, math::TovPoint& tileSize,
                                                                       math::TovPoint* tileSpacing = nullptr,
                                                                       math::TovPoint* tileBorder = nullptr);
    static std::shared_ptr<TovTileFrames> combineTileSets(const std::vector<TovGraphicAsset>& sources,
                                                          math::TovPoint& tileSize, math::TovPoint* spacing = nullptr,
                                                          math::TovPoint* border = nullptr);
    static std::shared_ptr<TovTileFrames> combineTileFrames(
        const std::vector<std::shared_ptr<TovTileFrames>>& tileframes, math::TovPoint* spacing = nullptr,
        math::TovPoint* border = nullptr);
    static std::shared_ptr<TovTileFrames> findFrame(TovGraphic& graphic, math::TovPoint& tileSize,
                                                    math::TovRect* region = nullptr, TovFrame* atlasFrame = nullptr,
                                                    math::TovPoint* tileSpacing = nullptr,
                                                    math::TovPoint* border = nullptr);

    bool equals(math::TovPoint& tileSize, math::TovRect* region = nullptr, TovFrame* atlasFrame = nullptr,
                math::TovPoint* tileSpacing = nullptr, math::TovPoint* border = nullptr);
    std::shared_ptr<TovFrame> getByTilePosition(int column, int row) const;
    std::shared_ptr<TovFramesCollection> addBorder(math::TovPoint& border) override;
    void destroy() override;

protected:
    TovTileFrames() = default;

private:
    // The grid of `cellSize` cells over the graphic with `border` taken off every cell, as
    // fromGraphic and addBorder make it, without holding the whole cells' frames as well.
    static std::shared_ptr<TovTileFrames> borderedCells(const TovGraphicPtr& graphic,
                                                        std::shared_ptr<math::TovPoint> cellSize,
                                                        std::shared_ptr<math::TovPoint> spacing,
                                                        math::TovPoint& border);
};

}  // namespace tovrina::graphics::frames
