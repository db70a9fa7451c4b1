#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Tilesheet.h"
#include "tovrina/graphics/frames/TovFrameCollectionType.h"

namespace tovrina::math {
class TovPoint;
}

namespace tovrina::graphics {

namespace frames {
class TovFrame;
class TovFramesCollection;
class TovImageFrame;
class TovAtlasFrames;
}  // namespace frames

class TovGraphic;
using BitmapDataPtr = std::shared_ptr<platform::display::BitmapData>;
using TovGraphicPtr = std::shared_ptr<TovGraphic>;

// An embedded image class: a registered name and its constructor, called with (0, 0).
struct TovImageClass {
    std::string name;
    std::function<BitmapDataPtr(int, int)> construct;
};
using TovImageClassPtr = std::shared_ptr<const TovImageClass>;

// The image class of C (an image class constructed from a width and a height) under its name.
template <class C>
TovImageClassPtr imageClassOf(const std::string& name) {
    return std::make_shared<const TovImageClass>(
        TovImageClass{name, [](int w, int h) -> BitmapDataPtr { return std::make_shared<C>(w, h); }});
}

// What image factories accept: a graphic, a bitmap, or an asset id.
using TovGraphicAsset = std::variant<TovGraphicPtr, BitmapDataPtr, std::string>;

// One image known to the engine: a bitmap with its cache key, where it came from, a use count that
// lets the cache drop it, and the frame collections cut from it.
class TovGraphic : public std::enable_shared_from_this<TovGraphic> {
public:
    using Key = std::optional<std::string>;

    static bool defaultPersist;

    Key key;
    BitmapDataPtr bitmap;
    int width = 0;
    int height = 0;
    Key assetsKey;
    TovImageClassPtr assetsClass;
    bool persist = false;
    bool isDumped = false;
    bool unique = false;

    // Registry of the collections made over this graphic, by type, in order of creation.
    struct CollectionList {
        frames::TovFrameCollectionType type;
        std::vector<std::shared_ptr<frames::TovFramesCollection>> list;
    };
    std::deque<CollectionList> frameCollections;  // one entry per type, in the order types first appeared
    bool collectionsDropped = false;              // true after destroy

    TovGraphic(Key key, BitmapDataPtr bitmap, std::optional<bool> persist = std::nullopt);
    ~TovGraphic();

    static TovGraphicPtr fromAssetKey(const std::string& source, bool unique = false, Key key = std::nullopt,
                                      bool cache = true);
    static TovGraphicPtr fromClass(const TovImageClassPtr& source, bool unique = false, Key key = std::nullopt,
                                   bool cache = true);
    static TovGraphicPtr fromBitmapData(const BitmapDataPtr& source, bool unique = false, Key key = std::nullopt,
                                        bool cache = true);
    static TovGraphicPtr fromGraphic(const TovGraphicPtr& source, bool unique = false, Key key = std::nullopt);
    static TovGraphicPtr fromRectangle(int width, int height, uint32_t color, bool unique = false,
                                       Key key = std::nullopt);
    static TovGraphicPtr fromFrame(frames::TovFrame& source, bool unique = false, Key key = std::nullopt,
                                   bool cache = true);
    static TovGraphicPtr fromFrames(const frames::TovFramesCollection& source, bool unique = false,
                                    Key key = std::nullopt);
    static TovGraphicPtr createGraphic(const BitmapDataPtr& bitmap, Key key, bool unique = false, bool cache = true);
    static BitmapDataPtr getBitmap(const BitmapDataPtr& bitmap, bool unique);

    BitmapDataPtr getBitmapFromSystem() const;
    void dump();
    void undump();
    void onContext();
    void onAssetsReload();
    void destroy();

    int get_useCount() const { return useCount_; }
    int set_useCount(int value);
    bool get_destroyOnNoUse() const { return destroyOnNoUse_; }
    bool set_destroyOnNoUse(bool value);
    bool get_canBeDumped() const { return assetsClass != nullptr || assetsKey.has_value(); }
    // The tile sheet over the bitmap, made on first read; null while there is no bitmap.
    const std::shared_ptr<platform::display::Tilesheet>& get_tilesheet();
    BitmapDataPtr set_bitmap(const BitmapDataPtr& value);

    // Frame collection registry.
    void addFrameCollection(const std::shared_ptr<frames::TovFramesCollection>& collection);
    std::vector<std::shared_ptr<frames::TovFramesCollection>>& getFramesCollections(
        const frames::TovFrameCollectionType& type);

    // The first atlas collection without border, looked up on every read; null when there is none.
    std::shared_ptr<frames::TovAtlasFrames> get_atlasFrames();
    // The whole bitmap as a one-frame collection, made on first read.
    std::shared_ptr<frames::TovImageFrame> get_imageFrame();
    // A new empty frame of the size, not added to any collection; a weak size goes back to its pool.
    std::shared_ptr<frames::TovFrame> getEmptyFrame(const std::shared_ptr<math::TovPoint>& size);

private:
    std::shared_ptr<platform::display::Tilesheet> tilesheet_;
    int useCount_ = 0;
    bool destroyOnNoUse_ = true;
    std::shared_ptr<frames::TovImageFrame> imageFrame_;
};

}  // namespace tovrina::graphics
