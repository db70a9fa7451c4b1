#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tovrina::math {
class TovPoint;
class TovRect;
}  // namespace tovrina::math
namespace tovrina::graphics::frames {
class TovImageFrame;
class TovTileFrames;
}  // namespace tovrina::graphics::frames

namespace tovrina::graphics::atlas {

class TovAtlas;

// One rectangle of an atlas's packing tree: free space when it is a leaf without an image, or one
// placed image (filled, under its key). A node has at most two children.
class TovNode {
public:
    std::shared_ptr<TovNode> left;
    std::shared_ptr<TovNode> right;
    std::shared_ptr<math::TovRect> rect;  // atlas pixels
    std::string key;                      // empty for nodes that hold no image
    bool filled = false;
    TovAtlas* atlas = nullptr;  // the owning atlas; not owned
    bool rotated = false;       // the image was placed turned by a quarter turn

    TovNode(std::shared_ptr<math::TovRect> rect, TovAtlas* atlas, bool filled = false,
            const std::optional<std::string>& key = std::nullopt, bool rotated = false);

    // The rectangle's values truncated toward zero.
    int get_x() const;
    int get_y() const;
    int get_width() const;
    int get_height() const;
    int set_width(int value);
    int set_height(int value);
    bool get_isEmpty() const { return !filled && !left && !right; }
    bool canPlace(int width, int height) const;
    // Drops the links (the rectangle is not handed back to its pool).
    void destroy();

    // The placed image as a one-frame collection of the atlas graphic; null when the atlas has no
    // image yet or no frame under this node's key.
    std::shared_ptr<frames::TovImageFrame> getImageFrame();
    // The placed image cut into tiles (and bordered when tileBorder is given); null as above.
    std::shared_ptr<frames::TovTileFrames> getTileFrames(const math::TovPoint& tileSize,
                                                         const math::TovPoint* tileSpacing = nullptr,
                                                         math::TovPoint* tileBorder = nullptr);
};

}  // namespace tovrina::graphics::atlas
