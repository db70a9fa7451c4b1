/*
 * Keeps loaded graphics in a map under text keys and turns images from several kinds of source
 * into graphics. The add overloads narrow their source down to a TovGraphic factory call, while
 * addGraphic is what stores a graphic in the map. Removals by graphic, by lack of use or in bulk
 * all end in removeByKey, which destroys the graphic. The remaining bulk methods walk the map and
 * pass a call on to the graphics that qualify.
 */
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"

#include <vector>

#include "platform/assets/Assets.h"
#include "runtime/NumberFormat.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"

namespace tovrina::system::frontEnds {

using graphics::TovGraphic;

// This first clearCache call only empties the map and sets cacheMade_; later calls go through the
// entries and spare the persistent ones.
BitmapFrontEnd::BitmapFrontEnd() { clearCache(); }

// Picks the overload by the type the variant holds. A null graphic or bitmap is passed on as
// nullptr and ends up as a request for the asset id "null", so a missing source takes the same
// path as an unknown name.
BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::add(const graphics::TovGraphicAsset& source, bool unique, Key key) {
    if (auto g = std::get_if<TovGraphicPtr>(&source)) return add(*g, unique, std::move(key));
    if (auto b = std::get_if<graphics::BitmapDataPtr>(&source)) return add(*b, unique, std::move(key));
    return add(std::get<std::string>(source), unique, std::move(key));
}

BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::add(const TovGraphicPtr& source, bool unique, Key key) {
    if (!source) return add(nullptr, unique, std::move(key));
    return TovGraphic::fromGraphic(source, unique, std::move(key));
}

BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::add(const graphics::BitmapDataPtr& source, bool unique, Key key) {
    if (!source) return add(nullptr, unique, std::move(key));
    return TovGraphic::fromBitmapData(source, unique, std::move(key), true);
}

BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::add(const std::string& assetId, bool unique, Key key) {
    return TovGraphic::fromAssetKey(assetId, unique, std::move(key), true);
}

BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::add(const char* assetId, bool unique, Key key) {
    // A std::string must not be built from a null pointer, so that case is replaced first.
    return add(std::string(assetId ? assetId : "null"), unique, std::move(key));
}

BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::add(std::nullptr_t, bool unique, Key key) {
    return add(std::string("null"), unique, std::move(key));
}

// The first graphic under a key stays; a later one with the same key is not stored. The caller
// gets back its own argument, not the cached graphic, and the reference lasts no longer than that
// argument.
const BitmapFrontEnd::TovGraphicPtr& BitmapFrontEnd::addGraphic(const TovGraphicPtr& graphic) {
    if (graphic && graphic->key && !_cache.count(*graphic->key)) _cache[*graphic->key] = graphic;
    return graphic;
}

BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::get(const Key& key) const {
    if (!key) return nullptr;
    auto it = _cache.find(*key);
    return it == _cache.end() ? nullptr : it->second;
}

// An entry that holds a null graphic counts as not cached.
bool BitmapFrontEnd::checkCache(const Key& key) const { return get(key) != nullptr; }

BitmapFrontEnd::TovGraphicPtr BitmapFrontEnd::create(int width, int height, uint32_t color, bool unique, Key key) {
    return TovGraphic::fromRectangle(width, height, color, unique, std::move(key));
}

// The user's key wins over the system's. Without unique, an existing key is returned even if it is
// already taken, which lets callers share the cached graphic.
BitmapFrontEnd::Key BitmapFrontEnd::generateKey(const Key& systemKey, const Key& userKey, bool unique) const {
    Key key = userKey ? userKey : systemKey;
    if (unique || !key) key = getUniqueKey(key);
    return key;
}

// With "pixels" and "pixels0" in the cache the result is "pixels1". The key is not reserved, so a
// second call before a graphic is stored under it gives the same key again.
std::string BitmapFrontEnd::getUniqueKey(const Key& baseKey) const {
    std::string base = baseKey.value_or("pixels");
    if (!checkCache(base)) return base;
    for (int i = 0;; ++i) {
        std::string k = base + std::to_string(i);
        if (!checkCache(k)) return k;
    }
}

BitmapFrontEnd::Key BitmapFrontEnd::getKeyForClass(const graphics::TovImageClassPtr& imageClass) const {
    if (!imageClass) return std::nullopt;
    return imageClass->name;
}

// Parts that are not given are left out, and the others come in a fixed order, so equal settings
// give equal keys. With only a frame size, "hero" becomes "hero_FrameSize:" and the two numbers
// joined by an underscore.
std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const std::string& key, const math::TovPoint* frameSize,
                                                       const math::TovPoint* frameSpacing,
                                                       const math::TovPoint* frameBorder,
                                                       const math::TovRect* region) const {
    auto n = [](double v) { return runtime::toString(v); };
    std::string result = key;
    if (region)
        result += "_Region:" + n(region->x) + "_" + n(region->y) + "_" + n(region->width) + "_" + n(region->height);
    if (frameSize) result += "_FrameSize:" + n(frameSize->get_x()) + "_" + n(frameSize->get_y());
    if (frameSpacing) result += "_Spaces:" + n(frameSpacing->get_x()) + "_" + n(frameSpacing->get_y());
    if (frameBorder) result += "_Border:" + n(frameBorder->get_x()) + "_" + n(frameBorder->get_y());
    return result;
}

// Compares pointers, not pixels, so a copy of a cached bitmap is not found. The search walks the
// whole map if need be.
BitmapFrontEnd::Key BitmapFrontEnd::findKeyForBitmap(const graphics::BitmapDataPtr& bitmap) const {
    if (!bitmap) return std::nullopt;
    for (const auto& [k, g] : _cache)
        if (g && g->bitmap == bitmap) return k;
    return std::nullopt;
}

void BitmapFrontEnd::remove(const TovGraphicPtr& graphic) { remove(graphic.get()); }

void BitmapFrontEnd::remove(graphics::TovGraphic* graphic) {
    if (graphic) removeByKey(graphic->key);
}

// persist is not looked at here; callers that want to spare such graphics must check it
// themselves. The key may be a reference into the graphic itself, so it is last used before
// destroy, and the local pointer keeps the graphic alive until then. The entry is erased first, so
// a lookup during destroy no longer finds it.
void BitmapFrontEnd::removeByKey(const Key& key) {
    if (!key) return;
    auto it = _cache.find(*key);
    if (it == _cache.end()) return;
    TovGraphicPtr g = it->second;  // held until destroyed
    platform::assets::Assets::cache.removeBitmapData(*key);
    _cache.erase(it);
    if (g) g->destroy();
}

// Unlike clearUnused, this does not ask for get_destroyOnNoUse.
void BitmapFrontEnd::removeIfNoUse(const TovGraphicPtr& graphic) {
    if (graphic && graphic->get_useCount() == 0 && !graphic->persist) removeByKey(graphic->key);
}

namespace {
// Collects the keys first because removeByKey erases from the map, which would invalidate the
// iterator of a loop running over it.
template <class Pred>
std::vector<std::string> keysWhere(const std::map<std::string, BitmapFrontEnd::TovGraphicPtr>& cache, Pred pred) {
    std::vector<std::string> keys;
    for (const auto& [k, g] : cache)
        if (g && pred(*g)) keys.push_back(k);
    return keys;
}
}  // namespace

void BitmapFrontEnd::clearCache() {
    if (!cacheMade_) {
        _cache.clear();
        cacheMade_ = true;
        return;
    }
    for (const auto& k : keysWhere(_cache, [](const TovGraphic& g) { return !g.persist; })) removeByKey(k);
}

void BitmapFrontEnd::clearUnused() {
    for (const auto& k : keysWhere(
             _cache, [](const TovGraphic& g) { return g.get_useCount() <= 0 && !g.persist && g.get_destroyOnNoUse(); }))
        removeByKey(k);
}

void BitmapFrontEnd::dumpCache() {
    for (const auto& [k, g] : _cache)
        if (g && g->get_canBeDumped()) g->dump();
}

void BitmapFrontEnd::undumpCache() {
    for (const auto& [k, g] : _cache)
        if (g && g->isDumped) g->undump();
}

// Only graphics that are dumped at this moment are told; the others are passed over.
void BitmapFrontEnd::onContext() {
    for (const auto& [k, g] : _cache)
        if (g && g->isDumped) g->onContext();
}

void BitmapFrontEnd::onAssetsReload() {
    for (const auto& [k, g] : _cache)
        if (g && g->get_canBeDumped()) g->onAssetsReload();
}

std::shared_ptr<graphics::frames::TovFrame> BitmapFrontEnd::get_whitePixel() {
    if (!_whitePixel) {
        auto bmp = std::make_shared<platform::display::BitmapData>(10, 10, true, 0xFFFFFFFF);
        auto g = add(bmp, true, std::string("whitePixels"));
        // Marked persistent so that clearCache and clearUnused do not destroy the graphic behind
        // the frame kept here. If there is no image frame, _whitePixel stays null and the next
        // call tries again.
        g->persist = true;
        auto image = g->get_imageFrame();
        _whitePixel = image ? image->get_frame() : nullptr;
    }
    return _whitePixel;
}

}  // namespace tovrina::system::frontEnds
