#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tovrina/graphics/atlas/TovAtlasObject.h"
#include "tovrina/graphics/atlas/TovNode.h"
#include "tovrina/system/TovAssets.h"

namespace tovrina::math {
class TovPoint;
class TovRect;
}  // namespace tovrina::math
namespace tovrina::graphics {
class TovGraphic;
}  // namespace tovrina::graphics
namespace tovrina::graphics::frames {
class TovAtlasFrames;
class TovTileFrames;
}  // namespace tovrina::graphics::frames

namespace tovrina::graphics::atlas {

// Packs separate images into one growing image at run time, so that many small images draw from one
// graphic. A tree of rectangles (TovNode) tiles the atlas: every leaf is free space or one placed
// image, each placed image is kept under its key. The image becomes the cached graphic named after
// the atlas, its placed images named frames of that graphic (once getAtlasFrames has made them).
//
// Every placed image gets `border` empty pixels to its right and below. The atlas grows to the right
// or downwards within its maximum size, never beyond the largest image the engine makes (16384 pixels
// a side); free space is never merged and a placed image never moves. With allowRotation an image may
// be placed turned a quarter turn clockwise when that packs better (its frame then has angle -90).
class TovAtlas {
public:
    using Source = system::TovAssets::Source;
    using BitmapDataPtr = std::shared_ptr<platform::display::BitmapData>;

    std::shared_ptr<TovNode> root;                          // always (0, 0, width, height)
    std::string name;                                       // also the key of the atlas graphic
    std::map<std::string, std::shared_ptr<TovNode>> nodes;  // placed images by key, in key order
    int border = 1;
    bool allowRotation = false;
    std::optional<std::vector<TovAtlasObject>> _tempStorage;  // the insertion queue

    // Sizes are truncated to integers; without minSize the minimum is 128 x 128, without maxSize the
    // maximum 1024 x 1024.
    explicit TovAtlas(std::string name, bool powerOfTwo = false, int border = 1, bool rotate = false,
                      const math::TovPoint* minSize = nullptr, const math::TovPoint* maxSize = nullptr);
    ~TovAtlas();
    TovAtlas(const TovAtlas&) = delete;
    TovAtlas& operator=(const TovAtlas&) = delete;

    // Places the image (a bitmap, an image class or an asset id) under the key (the class name or the
    // asset id when no key is given), or returns the node already under it. Null when there is no
    // key or no image, or when the image cannot fit.
    std::shared_ptr<TovNode> addNode(const Source& source, const std::optional<std::string>& key = std::nullopt);
    // The frames of the atlas graphic, one per placed image; null while nothing is placed.
    std::shared_ptr<frames::TovAtlasFrames> getAtlasFrames();
    void addNodeToAtlasFrames(const std::shared_ptr<TovNode>& node);

    // A copy of a tile sheet with its tiles spread apart and their edge pixels extruded, placed under
    // a key that tells the layout; returns its tiles. With a border, tileSize is grown in place by
    // twice the border (also when the copy was placed before); unchanged when nothing is placed.
    std::shared_ptr<frames::TovTileFrames> addNodeWithSpacesAndBorders(const Source& source,
                                                                       const std::optional<std::string>& key,
                                                                       math::TovPoint& tileSize,
                                                                       const math::TovPoint* tileSpacing = nullptr,
                                                                       math::TovPoint* tileBorder = nullptr,
                                                                       const math::TovRect* region = nullptr);

    // The insertion queue: images collected, then placed largest first.
    TovAtlas* createQueue();
    TovAtlas* addToQueue(const BitmapDataPtr& data, const std::optional<std::string>& key);
    TovAtlas* generateFromQueue();
    // Null (and nothing changes) when the two lists differ in length.
    TovAtlas* addNodes(const std::vector<BitmapDataPtr>& bitmaps, const std::vector<std::optional<std::string>>& keys);
    void addFromAtlasObjects(std::vector<TovAtlasObject>& objects);
    int bitmapSorter(const TovAtlasObject& obj1, const TovAtlasObject& obj2) const;

    std::shared_ptr<TovNode> getNode(const std::string& key) const;
    bool hasNodeWithName(const std::string& key) const;

    // Children first, left before right; iterative, so no tree is too deep to drop.
    void deleteSubtree(const std::shared_ptr<TovNode>& node);
    // An empty atlas of the minimum size with the same name and settings; the queue stays.
    void clear();
    // After destroy the atlas must not be used again.
    void destroy();
    // The atlas as a LibGDX text description (every node's size with its border).
    std::string getLibGdxData() const;

    // Packing steps.
    void initRoot();
    std::shared_ptr<TovNode> insertFirstNodeInRoot(const BitmapDataPtr& data, const std::string& key);
    std::shared_ptr<TovNode> tryInsert(const BitmapDataPtr& data, const std::string& key);
    std::shared_ptr<TovNode> findNodeToInsert(int insertWidth, int insertHeight) const;
    bool needToDivideHorizontally(const TovNode& node, int insertWidth, int insertHeight) const;
    std::shared_ptr<TovNode> divideNode(const std::shared_ptr<TovNode>& node, int insertWidth, int insertHeight,
                                        bool divideHorizontally, const BitmapDataPtr& data = nullptr,
                                        const std::optional<std::string>& key = std::nullopt, bool rotated = false);
    std::shared_ptr<TovNode> expand(const BitmapDataPtr& data, const std::string& key);
    void expandRoot(double newWidth, double newHeight, bool divideHorizontally, bool decideHowToDivide = false);
    void wrapRoot();
    void expandBitmapData();
    // The smallest power of two not below the integer part; 1 for anything up to 1; 2147483647 (which
    // every size limit refuses) past 2^30.
    static int getNextPowerOfTwo(double number);

    // Sizes.
    int get_width() const;
    int get_height() const;
    int set_width(int value);
    int set_height(int value);
    int get_minWidth() const { return minWidth_; }
    int get_minHeight() const { return minHeight_; }
    int get_maxWidth() const { return maxWidth_; }
    int get_maxHeight() const { return maxHeight_; }
    int set_minWidth(int value);
    int set_minHeight(int value);
    int set_maxWidth(int value);
    int set_maxHeight(int value);
    bool get_powerOfTwo() const { return powerOfTwo_; }
    bool set_powerOfTwo(bool value);
    const BitmapDataPtr& get_bitmapData() const { return bitmapData_; }
    const BitmapDataPtr& set_bitmapData(const BitmapDataPtr& value);

private:
    // Whether an atlas of that size is allowed: within the maximum (0 or less: none) and the largest
    // image the engine makes.
    bool fits(int64_t width, int64_t height) const;
    int roundSize(int value) const { return powerOfTwo_ ? getNextPowerOfTwo(value) : value; }
    // Lets go of the use the atlas holds of its graphic.
    void releaseGraphic();

    int minWidth_ = 128;
    int minHeight_ = 128;
    int maxWidth_ = 1024;
    int maxHeight_ = 1024;
    bool powerOfTwo_ = false;
    BitmapDataPtr bitmapData_;
    // The cached graphic of the atlas image, of which the atlas holds one use while it lives: a sprite
    // letting go of the last frame it showed from the atlas must not destroy the atlas's image.
    std::weak_ptr<TovGraphic> graphic_;
};

}  // namespace tovrina::graphics::atlas
