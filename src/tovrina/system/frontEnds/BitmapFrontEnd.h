/*
 * Keeps shared graphics in one ordered map from string key to graphic and declares the ways in and
 * out of it. Callers hand in an asset, a graphic, bitmap data or an asset id, with the same two
 * options for uniqueness and key, and get a shared graphic back. A key is an optional string, so
 * having no key is a state of its own.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tovrina/graphics/TovGraphic.h"

namespace tovrina::math {
// Declared only: this header uses both types through pointers, so their full definitions are not
// needed here.
class TovPoint;
class TovRect;
}  // namespace tovrina::math

namespace tovrina::system::frontEnds {

// The engine's image cache (TovG::bitmap): graphics by key, key rules, removal and clearing.
class BitmapFrontEnd {
public:
    using Key = std::optional<std::string>;
    using TovGraphicPtr = graphics::TovGraphicPtr;

    BitmapFrontEnd();

    TovGraphicPtr add(const graphics::TovGraphicAsset& source, bool unique = false, Key key = std::nullopt);
    TovGraphicPtr add(const TovGraphicPtr& source, bool unique = false, Key key = std::nullopt);
    TovGraphicPtr add(const graphics::BitmapDataPtr& source, bool unique = false, Key key = std::nullopt);
    TovGraphicPtr add(const std::string& assetId, bool unique = false, Key key = std::nullopt);
    TovGraphicPtr add(const char* assetId, bool unique = false, Key key = std::nullopt);
    // A null source is taken as the asset id "null".
    TovGraphicPtr add(std::nullptr_t, bool unique = false, Key key = std::nullopt);

    // Returns a reference to a shared pointer, not a new owner; copy it to hold on to the graphic.
    const TovGraphicPtr& addGraphic(const TovGraphicPtr& graphic);
    // Const, and _cache is not mutable, so asking for a missing key cannot insert an entry.
    TovGraphicPtr get(const Key& key) const;
    bool checkCache(const Key& key) const;
    TovGraphicPtr create(int width, int height, uint32_t color, bool unique = false, Key key = std::nullopt);
    Key generateKey(const Key& systemKey, const Key& userKey, bool unique = false) const;
    std::string getUniqueKey(const Key& baseKey = std::nullopt) const;
    Key getKeyForClass(const graphics::TovImageClassPtr& imageClass) const;
    std::string getKeyWithSpacesAndBorders(const std::string& key, const math::TovPoint* frameSize = nullptr,
                                           const math::TovPoint* frameSpacing = nullptr,
                                           const math::TovPoint* frameBorder = nullptr,
                                           const math::TovRect* region = nullptr) const;
    Key findKeyForBitmap(const graphics::BitmapDataPtr& bitmap) const;

    void remove(const TovGraphicPtr& graphic);
    // A literal nullptr picks this overload, since the shared pointer one needs a user-defined
    // conversion.
    void remove(graphics::TovGraphic* graphic);
    void removeByKey(const Key& key);
    void removeIfNoUse(const TovGraphicPtr& graphic);
    void clearCache();
    void clearUnused();
    void dumpCache();
    void undumpCache();
    void onContext();
    void onAssetsReload();

    std::shared_ptr<graphics::frames::TovFrame> get_whitePixel();
    // No graphics library answers here; the software renderer has no texture limit to report.
    int get_maxTextureSize() const { return 0; }

    // Read access for tests and tools.
    const std::map<std::string, TovGraphicPtr>& cache() const { return _cache; }

private:
    // Each entry shares ownership, so a listed graphic stays alive even when no caller holds it.
    std::map<std::string, TovGraphicPtr> _cache;
    bool cacheMade_ = false;
    std::shared_ptr<graphics::frames::TovFrame> _whitePixel;
};

}  // namespace tovrina::system::frontEnds
