/*
 * Packs many images into one growing bitmap and publishes each as a named atlas frame. The space
 * is a binary tree of rectangles under root: addNode looks for a free node that fits or enlarges
 * the root, and divideNode cuts the node, paints the pixels and records the result in nodes. The
 * bitmap is shared with the graphic cached under the atlas's name, so whatever replaces it must
 * update both. getAtlasFrames puts that graphic in the cache and takes one use of it, which clear,
 * destroy or the destructor gives back.
 */
#include "tovrina/graphics/atlas/TovAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/render/PngCodec.h"
#include "runtime/Numbers.h"
#include "tovrina/TovG.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovAtlasFrames.h"
#include "tovrina/graphics/frames/TovTileFrames.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovBitmapDataUtil.h"
#include "tovrina/util/TovDestroyUtil.h"

namespace tovrina::graphics::atlas {

using math::TovPoint;
using math::TovRect;
using platform::display::BitmapData;

namespace {
// Caps both sides whatever the atlas's own maximum is, including a maximum of zero or less, which
// fits treats as no limit.
constexpr int kMaxSide = platform::render::PngCodec::kMaxSide;

// Only a node with a key is created as filled. Free space, dividing nodes and the placeholder for
// an old tree have none.
std::shared_ptr<TovNode> newNode(double x, double y, double w, double h, TovAtlas* atlas,
                                 const std::optional<std::string>& key = std::nullopt, bool rotated = false) {
    return std::make_shared<TovNode>(TovRect::get(x, y, w, h), atlas, key.has_value(), key, rotated);
}

// Widened before multiplying, because two sides of 65536 would already overflow 32 bits.
int64_t area(const TovNode& node) { return static_cast<int64_t>(node.get_width()) * node.get_height(); }
}  // namespace

TovAtlas::TovAtlas(std::string name_, bool powerOfTwo, int border_, bool rotate, const TovPoint* minSize,
                   const TovPoint* maxSize)
    : name(std::move(name_)) {
    // There is no root yet, so this setter and the minimum setters below only store their values.
    // initRoot must come last, as it reads them.
    set_powerOfTwo(powerOfTwo);
    border = border_;
    const double minX = minSize ? minSize->get_x() : 128, minY = minSize ? minSize->get_y() : 128;
    const double maxX = maxSize ? maxSize->get_x() : 1024, maxY = maxSize ? maxSize->get_y() : 1024;
    set_minWidth(runtime::toInt32(minX));
    set_minHeight(runtime::toInt32(minY));
    // A maximum that is not above the requested minimum is replaced by the minimum, so the range
    // cannot be upside down.
    set_maxWidth(maxX > minX ? runtime::toInt32(maxX) : minWidth_);
    set_maxHeight(maxY > minY ? runtime::toInt32(maxY) : minHeight_);
    allowRotation = rotate;
    initRoot();
}

TovAtlas::~TovAtlas() {
    // Giving back the use can make the graphic call TovG::bitmap, so this is skipped once the
    // cache no longer exists.
    if (TovG::bitmap) releaseGraphic();
    deleteSubtree(root);
}

// ---- sizes --------------------------------------------------------------------------------------

int TovAtlas::getNextPowerOfTwo(double number) {
    // Gives the smallest power of two not below the number: 300 becomes 512, 512 stays, and zero
    // or less gives 1. Above 2^30 the next doubling would overflow, so the largest int is returned
    // instead.
    const int32_t k = runtime::toInt32(number);
    if (k > (1 << 30)) return std::numeric_limits<int32_t>::max();
    int32_t p = 1;
    while (p < k) p <<= 1;
    return p;
}

// Takes 64-bit sizes so that callers can add image, border and root sizes first and test the sum
// without overflow.
bool TovAtlas::fits(int64_t width, int64_t height) const {
    if (maxWidth_ > 0 && width > maxWidth_) return false;
    if (maxHeight_ > 0 && height > maxHeight_) return false;
    return width <= kMaxSide && height <= kMaxSide;
}

int TovAtlas::get_width() const { return root ? root->get_width() : 0; }
int TovAtlas::get_height() const { return root ? root->get_height() : 0; }

int TovAtlas::set_width(int value) {
    // The atlas only grows here; a smaller or equal width leaves it alone.
    if (value <= get_width()) return value;
    value = roundSize(value);
    // The limits are tested after rounding, because rounding can carry an allowed width past the
    // maximum.
    if (value <= maxWidth_ && value <= kMaxSide && root && root->get_width() < value)
        expandRoot(value, root->get_height(), false);
    return value;
}

int TovAtlas::set_height(int value) {
    if (value <= get_height()) return value;
    value = roundSize(value);
    if (value <= maxHeight_ && value <= kMaxSide && root && root->get_height() < value)
        expandRoot(root->get_width(), value, false);
    return value;
}

int TovAtlas::set_minWidth(int value) {
    // A minimum above the maximum is refused and the old one returned. An accepted one widens an
    // existing atlas at once.
    if (value <= maxWidth_ && value <= kMaxSide) {
        minWidth_ = value;
        if (value > get_width()) set_width(value);
    }
    return minWidth_;
}

int TovAtlas::set_minHeight(int value) {
    if (value <= maxHeight_ && value <= kMaxSide) {
        minHeight_ = value;
        if (value > get_height()) set_height(value);
    }
    return minHeight_;
}

int TovAtlas::set_maxWidth(int value) {
    // The maximum may not drop below the minimum or the present root, since placed images are
    // never moved to shrink the atlas.
    if (value >= minWidth_ && (!root || value >= root->get_width())) maxWidth_ = value;
    return maxWidth_;
}

int TovAtlas::set_maxHeight(int value) {
    if (value >= minHeight_ && (!root || value >= root->get_height())) maxHeight_ = value;
    return maxHeight_;
}

bool TovAtlas::set_powerOfTwo(bool value) {
    // Turning the rule off, or setting it before there is a root, needs no change to the tree.
    if (value == powerOfTwo_ || !value || !root) {
        powerOfTwo_ = value;
        return value;
    }
    const int oldWidth = root->get_width(), oldHeight = root->get_height();
    const int w = getNextPowerOfTwo(oldWidth), h = getNextPowerOfTwo(oldHeight);
    if (w == oldWidth && h == oldHeight) {
        powerOfTwo_ = true;
        return true;
    }
    // If the rounded size is not allowed, the rule stays off and the tree is untouched.
    if (!fits(w, h)) return false;
    auto old = root;
    root = newNode(0, 0, w, h, this);
    // An undivided root holds nothing to keep, so the new root simply replaces it. Otherwise the
    // old tree takes the place of the placeholder that divideNode makes at the origin. Growing
    // 300x200 to 512x256 leaves 212 and 56 over, so the free pieces are 212x256 on the right and
    // 300x56 below the old tree.
    if (old->left) {
        divideNode(root, oldWidth, oldHeight, needToDivideHorizontally(*root, oldWidth, oldHeight));
        root->left->left = old;
    }
    powerOfTwo_ = true;
    return true;
}

const TovAtlas::BitmapDataPtr& TovAtlas::set_bitmapData(const BitmapDataPtr& value) {
    if (value) {
        // The cached graphic has to follow, or its frames would go on using the previous bitmap.
        if (auto graphic = TovG::bitmap->get(name)) graphic->set_bitmap(value);
    }
    bitmapData_ = value;
    return bitmapData_;
}

// ---- placing ------------------------------------------------------------------------------------

std::shared_ptr<TovNode> TovAtlas::addNode(const Source& source, const std::optional<std::string>& key_) {
    auto key = system::TovAssets::resolveKey(source, key_);
    if (!key || !root) return nullptr;
    // A known key returns its node at once; the new bitmap is neither loaded nor compared.
    if (auto it = nodes.find(*key); it != nodes.end()) return it->second;
    auto data = system::TovAssets::resolveBitmapData(source);
    if (!data) return nullptr;
    // A root with no left child has not been divided yet. One with no right child goes to expand,
    // which requires exactly that. Only a root with both children is searched for free space.
    if (!root->left) return insertFirstNodeInRoot(data, *key);
    if (!root->right) return expand(data, *key);
    if (auto node = tryInsert(data, *key)) return node;
    auto unwrapped = root;
    wrapRoot();
    auto node = expand(data, *key);
    // A wrapped root has no second child, so every later image would go straight to expand without a
    // search of the free space: an image that fails puts the tree back as it was.
    if (!node) root = unwrapped;
    return node;
}

void TovAtlas::initRoot() { root = newNode(0, 0, roundSize(minWidth_), roundSize(minHeight_), this); }

std::shared_ptr<TovNode> TovAtlas::insertFirstNodeInRoot(const BitmapDataPtr& data, const std::string& key) {
    if (root->left) return nullptr;
    // The border is added once to each side, so a 100x60 image with a border of 1 takes 101x61.
    const int64_t insertWidth = static_cast<int64_t>(data->get_width()) + border;
    const int64_t insertHeight = static_cast<int64_t>(data->get_height()) + border;
    if (!fits(insertWidth, insertHeight)) return nullptr;
    int w = roundSize(static_cast<int>(insertWidth)), h = roundSize(static_cast<int>(insertHeight));
    w = roundSize(std::max(w, minWidth_));
    h = roundSize(std::max(h, minHeight_));
    // Tested again because rounding and the minimum may have enlarged the size. The root is
    // resized only after this, so a refused image leaves it unchanged.
    if (!fits(w, h)) return nullptr;
    root->set_width(w);
    root->set_height(h);
    const int iw = static_cast<int>(insertWidth), ih = static_cast<int>(insertHeight);
    return divideNode(root, iw, ih, needToDivideHorizontally(*root, iw, ih), data, key);
}

// Best-fit search: among the empty nodes that can take the size, the one with the smallest area
// wins, and the first found wins a tie. Children lie inside their parent, so a branch whose top
// node cannot take the size is skipped.
std::shared_ptr<TovNode> TovAtlas::findNodeToInsert(int insertWidth, int insertHeight) const {
    std::shared_ptr<TovNode> best;
    int64_t smallest = static_cast<int64_t>(maxWidth_) * maxHeight_ + 1;
    std::vector<std::shared_ptr<TovNode>> postponed;
    auto current = root;
    while (current) {
        if (current->get_isEmpty() && current->canPlace(insertWidth, insertHeight) && area(*current) < smallest) {
            best = current;
            smallest = area(*current);
        }
        const bool r = current->right && current->right->canPlace(insertWidth, insertHeight);
        const bool l = current->left && current->left->canPlace(insertWidth, insertHeight);
        if (r && l) {
            // Both branches are possible, so the right one waits on the stack while the left one
            // is followed to its end.
            postponed.push_back(current->right);
            current = current->left;
        } else if (r) {
            current = current->right;
        } else if (l) {
            current = current->left;
        } else if (!postponed.empty()) {
            current = postponed.back();
            postponed.pop_back();
        } else {
            current = nullptr;
        }
    }
    return best;
}

// Compares what is left over on each side, so that the larger leftover stays in one piece. Putting
// 30x80 into 100x100 leaves 70 and 20, which divides horizontally into free pieces of 70x100 and
// 30x20.
bool TovAtlas::needToDivideHorizontally(const TovNode& node, int insertWidth, int insertHeight) const {
    return static_cast<int64_t>(node.get_width()) - insertWidth >
           static_cast<int64_t>(node.get_height()) - insertHeight;
}

std::shared_ptr<TovNode> TovAtlas::tryInsert(const BitmapDataPtr& data, const std::string& key) {
    int iw = data->get_width() + border, ih = data->get_height() + border;
    auto node = findNodeToInsert(iw, ih);
    bool rotated = false;
    if (allowRotation) {
        auto turned = findNodeToInsert(ih, iw);
        // The turned position must be strictly smaller to win, so on equal areas the image stays
        // upright.
        if (turned && (!node || area(*node) > area(*turned))) {
            node = turned;
            rotated = true;
            std::swap(iw, ih);
        }
    }
    if (!node) return nullptr;
    return divideNode(node, iw, ih, needToDivideHorizontally(*node, iw, ih), data, key, rotated);
}

// The node's left child becomes a strip holding the image on its left and the strip's leftover on
// its right; the node's right child is the remaining space. Leftovers of zero size get no node.
// Without a key and data nothing is painted or recorded: expandRoot and set_powerOfTwo use that
// form to reserve the place of an old tree.
std::shared_ptr<TovNode> TovAtlas::divideNode(const std::shared_ptr<TovNode>& node, int iw, int ih,
                                              bool divideHorizontally, const BitmapDataPtr& data,
                                              const std::optional<std::string>& key, bool rotated) {
    if (!node) return nullptr;
    const int x = node->get_x(), y = node->get_y(), w = node->get_width(), h = node->get_height();
    std::shared_ptr<TovNode> first, second, image = newNode(x, y, iw, ih, this, key, rotated);
    if (divideHorizontally) {
        first = newNode(x, y, iw, h, this);
        if (w - iw > 0) second = newNode(x + iw, y, w - iw, h, this);
        if (h - ih > 0) first->right = newNode(x, y + ih, iw, h - ih, this);
    } else {
        first = newNode(x, y, w, ih, this);
        if (h - ih > 0) second = newNode(x, y + ih, w, h - ih, this);
        if (w - iw > 0) first->right = newNode(x + iw, y, w - iw, ih, this);
    }
    first->left = image;
    node->left = first;
    node->right = second;

    if (key && data) {
        // The root may have grown since the last image, so the bitmap must catch up before
        // anything is painted outside its old bounds.
        expandBitmapData();
        if (!rotated) {
            bitmapData_->copyPixels(*data, data->get_rect(), platform::geom::Point(image->get_x(), image->get_y()));
        } else {
            // A quarter turn clockwise: the image then occupies (x, y) to (x + height, y + width).
            platform::geom::Matrix turn(0, 1, -1, 0, image->get_x() + data->get_height(), image->get_y());
            // A 30x20 image at the origin covers 20x30 after the turn: its corner (0, 0) lands on
            // (20, 0) and its corner (30, 20) on (0, 30).
            bitmapData_->draw(*data, &turn);
        }
        // Has no effect until the cache holds a graphic under the atlas's name; getAtlasFrames
        // adds the nodes placed before that.
        addNodeToAtlasFrames(image);
        nodes[*key] = image;
    }
    return image;
}

// Weighs putting the image to the right of the present area against putting it below, each upright
// and, if allowed, turned, and takes the smallest resulting atlas. With no border or rounding, a
// 100x50 image at a 256x256 root gives 356x256 = 91136 or 256x306 = 78336, so it goes below.
std::shared_ptr<TovNode> TovAtlas::expand(const BitmapDataPtr& data, const std::string& key) {
    if (root->right) return nullptr;
    const int64_t W = root->get_width(), H = root->get_height();
    int64_t iw = static_cast<int64_t>(data->get_width()) + border,
            ih = static_cast<int64_t>(data->get_height()) + border;
    struct Candidate {
        int64_t w, h;
        bool possible;
        int64_t area() const { return w * h; }
    };
    auto candidate = [&](int64_t w, int64_t h, bool turned) {
        if (powerOfTwo_) {
            // A side already over the limit is not rounded: fits will refuse it anyway, and it
            // need not pass through the 32-bit conversion.
            w = w > kMaxSide ? w : getNextPowerOfTwo(static_cast<double>(w));
            h = h > kMaxSide ? h : getNextPowerOfTwo(static_cast<double>(h));
        }
        return Candidate{w, h, (!turned || allowRotation) && fits(w, h)};
    };
    const Candidate right = candidate(W + iw, std::max(H, ih), false);
    const Candidate bottom = candidate(std::max(W, iw), H + ih, false);
    // With rotation off the upright candidate fills this slot, and choose never reports it as
    // turned.
    const Candidate rightTurned = allowRotation ? candidate(W + ih, std::max(H, iw), true) : right;
    const Candidate bottomTurned = allowRotation ? candidate(std::max(W, ih), H + iw, true) : bottom;
    if (!right.possible && !bottom.possible && !rightTurned.possible && !bottomTurned.possible) return nullptr;

    auto choose = [&](const Candidate& plain, const Candidate& turned, bool& useTurned) {
        useTurned = allowRotation && ((plain.possible && turned.possible && plain.area() > turned.area()) ||
                                      (!plain.possible && turned.possible));
        return useTurned ? turned : plain;
    };
    bool rightIsTurned = false, bottomIsTurned = false;
    const Candidate chosenRight = choose(right, rightTurned, rightIsTurned);
    const Candidate chosenBottom = choose(bottom, bottomTurned, bottomIsTurned);
    int64_t rightArea = chosenRight.area(), bottomArea = chosenBottom.area();
    // An impossible side is made one larger than the other so that it loses the comparison below.
    // When both are possible and equal, the image goes to the right.
    if (!chosenRight.possible) rightArea = bottomArea + 1;
    if (!chosenBottom.possible) bottomArea = rightArea + 1;

    std::shared_ptr<TovNode> node;
    if (bottomArea < rightArea) {
        if (bottomIsTurned) std::swap(iw, ih);
        // The root grows in two steps. The first adds a strip just deep enough for the image,
        // which becomes root->right and is divided; the second brings the root to the chosen,
        // possibly rounded, size and does nothing if that is already reached.
        expandRoot(static_cast<double>(std::max(W, iw)), static_cast<double>(H + ih), false);
        node = divideNode(root->right, static_cast<int>(iw), static_cast<int>(ih), true, data, key, bottomIsTurned);
        expandRoot(static_cast<double>(chosenBottom.w), static_cast<double>(chosenBottom.h), false, true);
    } else {
        if (rightIsTurned) std::swap(iw, ih);
        expandRoot(static_cast<double>(W + iw), static_cast<double>(std::max(H, ih)), true);
        node = divideNode(root->right, static_cast<int>(iw), static_cast<int>(ih), true, data, key, rightIsTurned);
        expandRoot(static_cast<double>(chosenRight.w), static_cast<double>(chosenRight.h), false, true);
    }
    return node;
}

// Puts a larger root around the old one. Both start at the origin, so the nodes already placed
// keep their coordinates, and the old tree replaces the equally large placeholder at left->left.
// The bitmap is not resized here; expandBitmapData does that when the next image is painted.
void TovAtlas::expandRoot(double newWidth, double newHeight, bool divideHorizontally, bool decideHowToDivide) {
    if (!(newWidth > root->get_width() || newHeight > root->get_height())) return;
    auto old = root;
    root = std::make_shared<TovNode>(TovRect::get(0, 0, newWidth, newHeight), this);
    if (decideHowToDivide)
        divideHorizontally = static_cast<int64_t>(root->get_width()) - old->get_width() >
                             static_cast<int64_t>(root->get_height()) - old->get_height();
    divideNode(root, old->get_width(), old->get_height(), divideHorizontally);
    root->left->left = old;
}

void TovAtlas::wrapRoot() {
    auto old = root;
    // The new root has the same size and no right child, which is the state expand needs to
    // enlarge a tree that is already divided.
    root = newNode(0, 0, old->get_width(), old->get_height(), this);
    root->left = old;
}

void TovAtlas::expandBitmapData() {
    const int w = root->get_width(), h = root->get_height();
    if (bitmapData_ && bitmapData_->get_width() == w && bitmapData_->get_height() == h) return;
    auto grown = std::make_shared<BitmapData>(w, h, true, 0);
    if (bitmapData_) {
        grown->copyPixels(*bitmapData_, bitmapData_->get_rect(), platform::geom::Point(0, 0));
        bitmapData_ = util::TovDestroyUtil::dispose(bitmapData_);
    }
    // The bitmap the graphic held has just been disposed, so it must receive the grown one here.
    if (auto graphic = TovG::bitmap->get(name)) graphic->set_bitmap(grown);
    bitmapData_ = grown;
}

// ---- frames -------------------------------------------------------------------------------------

std::shared_ptr<frames::TovAtlasFrames> TovAtlas::getAtlasFrames() {
    if (!bitmapData_) return nullptr;
    auto graphic = TovG::bitmap->add(bitmapData_, false, name);
    if (!graphic) return nullptr;
    // One use is taken per graphic, however often this is called. If the cache has since made a
    // new graphic, that one is counted in turn.
    if (graphic_.lock() != graphic) {
        graphic->set_useCount(graphic->get_useCount() + 1);
        graphic_ = graphic;
    }
    auto collection = graphic->get_atlasFrames();
    if (!collection) collection = frames::TovAtlasFrames::create(graphic.get());
    // Brings in the images placed before the collection existed; names it already has are skipped.
    for (const auto& [key, node] : nodes) addNodeToAtlasFrames(node);
    return collection;
}

void TovAtlas::addNodeToAtlasFrames(const std::shared_ptr<TovNode>& node) {
    auto graphic = TovG::bitmap->get(name);
    if (!graphic || !node || !node->filled) return;
    auto collection = graphic->get_atlasFrames();
    if (!collection || collection->getByName(node->key)) return;
    // The frame leaves out the border. A 30x20 image turned with a border of 1 has a 21x31 node:
    // the frame covers 20x30, its source size is 30x20 and its angle -90.
    const double w = node->get_width() - border, h = node->get_height() - border;
    collection->addAtlasFrame(TovRect::get(node->get_x(), node->get_y(), w, h),
                              node->rotated ? TovPoint::get(h, w) : TovPoint::get(w, h), TovPoint::get(0, 0), node->key,
                              node->rotated ? -90 : 0);
}

std::shared_ptr<frames::TovTileFrames> TovAtlas::addNodeWithSpacesAndBorders(
    const Source& source, const std::optional<std::string>& key_, TovPoint& tileSize, const TovPoint* tileSpacing,
    TovPoint* tileBorder, const math::TovRect* region) {
    auto key = system::TovAssets::resolveKey(source, key_);
    if (!key) return nullptr;
    const std::string fullKey =
        TovG::bitmap->getKeyWithSpacesAndBorders(*key, &tileSize, tileSpacing, tileBorder, region);
    // Changes the caller's tileSize, since bordered tiles are larger in the atlas: 16x16 with a
    // border of 1 becomes 18x18. It must run after the key and the copy are made from the original
    // size, and a failed call leaves tileSize as it was.
    auto growTileSize = [&]() {
        if (tileBorder) tileSize.add(2 * tileBorder->get_x(), 2 * tileBorder->get_y());
    };
    if (auto held = getNode(fullKey)) {
        growTileSize();
        return held->getTileFrames(tileSize, tileSpacing, tileBorder);
    }
    auto data = system::TovAssets::resolveBitmapData(source);
    if (!data) return nullptr;
    auto copy = util::TovBitmapDataUtil::addSpacesAndBorders(data, &tileSize, tileSpacing, tileBorder, region);
    // Stored under the full key, so a later call with the same tile settings finds this node and
    // makes no second copy.
    auto node = copy ? addNode(Source(copy), fullKey) : nullptr;
    if (!node) return nullptr;
    growTileSize();
    return node->getTileFrames(tileSize, tileSpacing, tileBorder);
}

// ---- queue and look-ups -------------------------------------------------------------------------

TovAtlas* TovAtlas::createQueue() {
    // Starting a queue discards whatever was waiting in the previous one.
    _tempStorage.emplace();
    return this;
}

TovAtlas* TovAtlas::addToQueue(const BitmapDataPtr& data, const std::optional<std::string>& key) {
    if (!_tempStorage) createQueue();
    _tempStorage->push_back(TovAtlasObject{data, key});
    return this;
}

TovAtlas* TovAtlas::generateFromQueue() {
    if (_tempStorage) {
        auto queue = std::move(*_tempStorage);
        addFromAtlasObjects(queue);
    }
    return this;
}

TovAtlas* TovAtlas::addNodes(const std::vector<BitmapDataPtr>& bitmaps,
                             const std::vector<std::optional<std::string>>& keys) {
    // Lists of different lengths are refused before anything is placed.
    if (bitmaps.size() != keys.size()) return nullptr;
    std::vector<TovAtlasObject> objects;
    objects.reserve(bitmaps.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) objects.push_back(TovAtlasObject{bitmaps[i], keys[i]});
    addFromAtlasObjects(objects);
    return this;
}

void TovAtlas::addFromAtlasObjects(std::vector<TovAtlasObject>& objects) {
    // Larger images go first, while there are big free areas, and small ones can then fill the
    // gaps. The stable sort keeps equal sizes in the order they were given.
    std::stable_sort(objects.begin(), objects.end(),
                     [this](const TovAtlasObject& a, const TovAtlasObject& b) { return bitmapSorter(a, b) < 0; });
    // An image that cannot be placed is left out without stopping the rest.
    for (const auto& object : objects)
        if (object.bmd) addNode(Source(object.bmd), object.keyStr);
    _tempStorage.reset();
}

int TovAtlas::bitmapSorter(const TovAtlasObject& obj1, const TovAtlasObject& obj2) const {
    const int64_t w1 = obj1.bmd ? obj1.bmd->get_width() : 0, h1 = obj1.bmd ? obj1.bmd->get_height() : 0;
    const int64_t w2 = obj2.bmd ? obj2.bmd->get_width() : 0, h2 = obj2.bmd ? obj2.bmd->get_height() : 0;
    // With rotation the larger area comes first, as orientation is not fixed; without it the wider
    // image, then the taller. Thus 10x100 precedes 30x20 only when rotation is allowed.
    int64_t order = allowRotation ? w2 * h2 - w1 * h1 : (w1 == w2 ? h2 - h1 : w2 - w1);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::shared_ptr<TovNode> TovAtlas::getNode(const std::string& key) const {
    auto it = nodes.find(key);
    return it == nodes.end() ? nullptr : it->second;
}

bool TovAtlas::hasNodeWithName(const std::string& key) const { return nodes.count(key) != 0; }

// ---- tear-down and export -----------------------------------------------------------------------

void TovAtlas::deleteSubtree(const std::shared_ptr<TovNode>& node) {
    if (!node) return;
    // Post-order with an explicit stack: each node after its left, then its right subtree.
    std::vector<std::pair<std::shared_ptr<TovNode>, bool>> stack{{node, false}};
    while (!stack.empty()) {
        // This copies the entry, so the node stays alive after pop_back removes it from the stack.
        auto [current, childrenDone] = stack.back();
        stack.pop_back();
        if (childrenDone) {
            current->destroy();
            continue;
        }
        stack.emplace_back(current, true);
        if (current->right) stack.emplace_back(current->right, false);
        if (current->left) stack.emplace_back(current->left, false);
    }
}

void TovAtlas::releaseGraphic() {
    // A graphic the cache has destroyed since (its key gone) is no longer counted.
    if (auto graphic = graphic_.lock(); graphic && graphic->key) graphic->set_useCount(graphic->get_useCount() - 1);
    graphic_.reset();
}

// Empties the atlas but leaves it usable, with a fresh root at the minimum size. The use is given
// back before the graphic is removed from the cache.
void TovAtlas::clear() {
    deleteSubtree(root);
    initRoot();
    releaseGraphic();
    TovG::bitmap->removeByKey(name);
    bitmapData_ = nullptr;
    nodes.clear();
}

void TovAtlas::destroy() {
    releaseGraphic();
    TovG::bitmap->removeIfNoUse(TovG::bitmap->get(name));
    _tempStorage.reset();
    deleteSubtree(root);
    // Without a root addNode returns null, so a destroyed atlas takes no more images.
    root = nullptr;
    bitmapData_ = util::TovDestroyUtil::dispose(bitmapData_);
    nodes.clear();
}

std::string TovAtlas::getLibGdxData() const {
    std::string data = "\n" + name + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& [key, node] : nodes) {
        int w = node->get_width(), h = node->get_height();
        // The sides are swapped back to the upright image: a turned 20x30 node is written as size
        // 30, 20 with rotate true.
        if (node->rotated) std::swap(w, h);
        const std::string size = std::to_string(w) + ", " + std::to_string(h);
        data += node->key + "\n  rotate: " + (node->rotated ? "true" : "false") +
                "\n  xy: " + std::to_string(node->get_x()) + ", " + std::to_string(node->get_y()) + "\nsize: " + size +
                "\norig: " + size + "\n  offset: 0, 0\n  index: -1\n";
    }
    return data;
}

}  // namespace tovrina::graphics::atlas
