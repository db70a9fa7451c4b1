/*
 * Turns assets, image classes, bitmaps, colours and frames into shared graphics, and keeps each
 * graphic's bitmap, tile sheet and frame collections in step. A cached factory call has
 * TovG::bitmap generate a key, returns the graphic held under that key if there is one, and
 * otherwise makes a bitmap and lets createGraphic register it. The asset id or image class
 * recorded on the graphic afterwards is what allows its pixels to be dumped and made again. Use
 * counting and destroy end that life: the setters ask the cache for removal, and destroy releases
 * what the graphic holds.
 */
#include "tovrina/graphics/TovGraphic.h"

#include "platform/assets/Assets.h"
#include "runtime/NumberFormat.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/graphics/frames/TovFramesCollection.h"
#include "tovrina/graphics/frames/TovImageFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::graphics {

using frames::TovFrameCollectionType;
using frames::TovFramesCollection;
using util::TovDestroyUtil;

bool TovGraphic::defaultPersist = false;

namespace {
BitmapDataPtr loadAsset(const std::string& id) {
    if (!platform::assets::Assets::exists(id)) return nullptr;
    return platform::assets::Assets::getBitmapData(id, false);
}
BitmapDataPtr instantiate(const TovImageClassPtr& c) { return c && c->construct ? c->construct(0, 0) : nullptr; }
}  // namespace

TovGraphic::TovGraphic(Key key_, BitmapDataPtr bitmap_, std::optional<bool> persist_)
    : key(std::move(key_)), persist(persist_.value_or(defaultPersist)) {
    if (bitmap_) set_bitmap(bitmap_);
}

TovGraphic::~TovGraphic() = default;

BitmapDataPtr TovGraphic::set_bitmap(const BitmapDataPtr& value) {
    // A null value changes nothing: the graphic keeps its present bitmap and size.
    if (!value) return value;
    bitmap = value;
    width = value->get_width();
    height = value->get_height();
    // An existing tile sheet is built over the old bitmap and has to be replaced. One not made yet
    // is left to get_tilesheet.
    if (TovG::renderTile && tilesheet_) tilesheet_ = std::make_shared<platform::display::Tilesheet>(bitmap);
    return value;
}

BitmapDataPtr TovGraphic::getBitmap(const BitmapDataPtr& b, bool unique) { return unique && b ? b->clone() : b; }

TovGraphicPtr TovGraphic::createGraphic(const BitmapDataPtr& b, Key key, bool unique, bool cache) {
    BitmapDataPtr bmp = getBitmap(b, unique);
    if (cache) {
        auto g = std::make_shared<TovGraphic>(std::move(key), bmp);
        g->unique = unique;
        TovG::bitmap->addGraphic(g);
        return g;
    }
    // An uncached graphic gets no key, even if the caller gave one, since the cache does not know
    // it.
    return std::make_shared<TovGraphic>(std::nullopt, bmp);
}

TovGraphicPtr TovGraphic::fromAssetKey(const std::string& source, bool unique, Key userKey, bool cache) {
    if (!cache) {
        auto bmp = loadAsset(source);
        return bmp ? createGraphic(bmp, userKey, unique, false) : nullptr;
    }
    Key k = TovG::bitmap->generateKey(source, userKey, unique);
    // Looking in the cache before loading means a hit never reads the asset.
    if (auto g = TovG::bitmap->get(k)) return g;
    auto bmp = loadAsset(source);
    if (!bmp) return nullptr;
    auto g = createGraphic(bmp, k, unique);
    g->assetsKey = source;
    return g;
}

TovGraphicPtr TovGraphic::fromClass(const TovImageClassPtr& source, bool unique, Key userKey, bool cache) {
    if (!cache) return createGraphic(instantiate(source), userKey, unique, false);
    Key k = TovG::bitmap->generateKey(TovG::bitmap->getKeyForClass(source), userKey, unique);
    if (auto g = TovG::bitmap->get(k)) return g;
    auto g = createGraphic(instantiate(source), k, unique);
    g->assetsClass = source;
    return g;
}

TovGraphicPtr TovGraphic::fromBitmapData(const BitmapDataPtr& source, bool unique, Key userKey, bool cache) {
    if (!cache) return createGraphic(source, userKey, unique, false);
    Key cachedKey = TovG::bitmap->findKeyForBitmap(source);
    Key assetKey;
    TovImageClassPtr assetClass;
    // The bitmap may already belong to a cached graphic. Its origin is copied to the new graphic,
    // so that one can be dumped and reloaded as well.
    if (cachedKey) {
        if (auto held = TovG::bitmap->get(cachedKey)) {
            assetKey = held->assetsKey;
            assetClass = held->assetsClass;
        }
    }
    Key k = TovG::bitmap->generateKey(cachedKey, userKey, unique);
    if (auto g = TovG::bitmap->get(k)) return g;
    auto g = createGraphic(source, k, unique);
    g->assetsKey = assetKey;
    g->assetsClass = assetClass;
    return g;
}

TovGraphicPtr TovGraphic::fromGraphic(const TovGraphicPtr& source, bool unique, Key userKey) {
    // Without unique the same graphic comes back and userKey has no effect.
    if (!unique || !source) return source;
    Key k = TovG::bitmap->generateKey(source->key, userKey, true);
    auto g = createGraphic(source->bitmap, k, true);
    g->unique = true;
    g->assetsClass = source->assetsClass;
    g->assetsKey = source->assetsKey;
    TovG::bitmap->addGraphic(g);
    return g;
}

TovGraphicPtr TovGraphic::fromRectangle(int w, int h, uint32_t color, bool unique, Key userKey) {
    // The colour is written as a signed number: 16 by 8 in 0xFFFFFFFF gives "16x8:-1".
    std::string systemKey =
        std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(static_cast<int32_t>(color));
    Key k = TovG::bitmap->generateKey(systemKey, userKey, unique);
    if (auto g = TovG::bitmap->get(k)) return g;
    auto bmp = std::make_shared<platform::display::BitmapData>(w, h, true, color);
    return createGraphic(bmp, k);
}

TovGraphicPtr TovGraphic::fromFrame(frames::TovFrame& source, bool unique, Key userKey, bool cache) {
    // An unnamed frame is told apart by the text of its rectangle, so two regions of one parent
    // get different keys.
    std::string name = source.name ? *source.name : (source.frame ? source.frame->toString() : std::string("null"));
    std::string parentKey = source.parent && source.parent->key ? *source.parent->key : std::string("null");
    Key k = TovG::bitmap->generateKey(parentKey + ":" + name, userKey, unique);
    if (auto g = TovG::bitmap->get(k)) return g;
    auto bmp = source.paint();
    auto g = createGraphic(bmp, k, unique, cache);
    auto image = frames::TovImageFrame::fromGraphic(g);
    if (image && image->get_frame()) image->get_frame()->name = source.name;
    return g;
}

TovGraphicPtr TovGraphic::fromFrames(const TovFramesCollection& source, bool unique, Key userKey) {
    if (!source.parent) return nullptr;
    return fromGraphic(source.parent->shared_from_this(), unique, std::move(userKey));
}

// The image class is tried before the asset id. A unique graphic gets a clone, so its pixels are
// not shared with whatever the source handed out.
BitmapDataPtr TovGraphic::getBitmapFromSystem() const {
    BitmapDataPtr found;
    if (assetsClass) found = instantiate(assetsClass);
    else if (assetsKey) found = loadAsset(*assetsKey);
    if (found && unique) return found->clone();
    return found;
}

void TovGraphic::dump() {
    // Pixels are dropped only if they can be made again from a class or an asset id.
    if (TovG::renderTile && get_canBeDumped()) {
        if (bitmap) bitmap->dumpBits();
        isDumped = true;
    }
}

void TovGraphic::undump() {
    auto b = getBitmapFromSystem();
    if (b) set_bitmap(b);
    isDumped = false;
}

// Undumping goes through set_bitmap, which rebuilds an existing tile sheet from freshly loaded
// pixels; after that the pixels can be dropped again.
void TovGraphic::onContext() {
    if (isDumped) {
        undump();
        dump();
    }
}

void TovGraphic::onAssetsReload() {
    if (!get_canBeDumped()) return;
    // undump clears the flag, so the earlier state is saved here to be restored after the reload.
    bool was = isDumped;
    undump();
    if (was) dump();
}

void TovGraphic::destroy() {
    bitmap = TovDestroyUtil::dispose(bitmap);
    if (TovG::renderTile) tilesheet_.reset();
    // An empty key also tells others that the graphic is gone: set_destroyOnNoUse asks for no
    // removal, and TovAtlas::releaseGraphic stops counting it.
    key.reset();
    assetsKey.reset();
    assetsClass.reset();
    imageFrame_.reset();
    // Move the registry out first: destroying a collection must not walk a list being changed.
    auto lists = std::move(frameCollections);
    frameCollections.clear();
    // Set before the loop, so addFrameCollection refuses a collection that is registered while the
    // others are being destroyed.
    collectionsDropped = true;
    for (auto& entry : lists) TovDestroyUtil::destroyArray(entry.list);
}

int TovGraphic::set_useCount(int value) {
    auto self = weak_from_this().lock();  // removal may drop the cache's reference to this graphic
    if (value <= 0 && destroyOnNoUse_ && !persist) TovG::bitmap->remove(this);
    useCount_ = value;
    return value;
}

bool TovGraphic::set_destroyOnNoUse(bool value) {
    // Keeps the object alive as in set_useCount, because the flag is still written after the
    // removal.
    auto self = weak_from_this().lock();
    if (value && useCount_ <= 0 && key && !persist) TovG::bitmap->remove(this);
    destroyOnNoUse_ = value;
    return value;
}

const std::shared_ptr<platform::display::Tilesheet>& TovGraphic::get_tilesheet() {
    if (!tilesheet_ && bitmap) {
        // A tile sheet needs real pixels, so a dumped bitmap is loaded for the moment it is built
        // and dropped again afterwards.
        bool was = isDumped;
        if (was) undump();
        tilesheet_ = std::make_shared<platform::display::Tilesheet>(bitmap);
        if (was) dump();
    }
    return tilesheet_;
}

std::vector<std::shared_ptr<TovFramesCollection>>& TovGraphic::getFramesCollections(
    const TovFrameCollectionType& type) {
    for (auto& e : frameCollections)
        if (e.type == type) return e.list;
    // Adding at the end of a deque leaves references to its elements valid, so a list returned
    // earlier survives the arrival of new types.
    frameCollections.push_back(CollectionList{type, {}});
    return frameCollections.back().list;
}

void TovGraphic::addFrameCollection(const std::shared_ptr<TovFramesCollection>& collection) {
    // A destroyed graphic registers nothing more, so nothing it would never destroy piles up.
    if (collection && collection->type && !collectionsDropped)
        getFramesCollections(*collection->type).push_back(collection);
}

std::shared_ptr<frames::TovAtlasFrames> TovGraphic::get_atlasFrames() {
    return frames::TovAtlasFrames::findFrame(*this);
}

std::shared_ptr<frames::TovImageFrame> TovGraphic::get_imageFrame() {
    if (!imageFrame_) {
        int w = bitmap ? bitmap->get_width() : 0, h = bitmap ? bitmap->get_height() : 0;
        // The graphic must already be owned by a shared_ptr for shared_from_this to work. Without
        // a bitmap the rectangle is 0 by 0.
        imageFrame_ = frames::TovImageFrame::fromGraphic(shared_from_this(), math::TovRect::get(0, 0, w, h));
    }
    return imageFrame_;
}

std::shared_ptr<frames::TovFrame> TovGraphic::getEmptyFrame(const std::shared_ptr<math::TovPoint>& size) {
    auto f = std::make_shared<frames::TovFrame>(this);
    f->type = frames::TovFrame::EMPTY;
    f->set_frame(math::TovRect::get(0, 0, 0, 0));
    if (size) {
        // The coordinates are copied before putWeak, after which a weak point may be back in its
        // pool and must not be read.
        f->sourceSize->set(size->get_x(), size->get_y());
        size->putWeak();
    }
    return f;
}

}  // namespace tovrina::graphics
