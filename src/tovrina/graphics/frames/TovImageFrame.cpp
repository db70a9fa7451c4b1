/*
 * Builds and reuses collections of a single frame. A factory first obtains its graphic, then
 * searches the image collections filed there for one with the same region and border, or the same
 * size for an empty frame, and only on a miss creates and fills a new one. Creation registers the
 * collection with the graphic, which is how later searches find it. Adding a border follows the
 * same search-then-create path with the summed border.
 */
#include "tovrina/graphics/frames/TovImageFrame.h"

#include "tovrina/TovG.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/system/frontEnds/BitmapFrontEnd.h"
#include "tovrina/util/TovBitmapDataUtil.h"

namespace tovrina::graphics::frames {

using math::TovPoint;
using math::TovRect;

// The type is fixed to the image kind, under which findFrame and findEmptyFrame look and whose
// entries they cast to TovImageFrame without a check.
std::shared_ptr<TovImageFrame> TovImageFrame::create(TovGraphic* parent, std::shared_ptr<TovPoint> border) {
    std::shared_ptr<TovImageFrame> c(new TovImageFrame());
    c->init(parent, TovFrameCollectionType::image(), std::move(border));
    return c;
}

std::shared_ptr<TovImageFrame> TovImageFrame::fromImage(const TovGraphicAsset& source) {
    return fromGraphic(TovG::bitmap->add(source));
}

std::shared_ptr<TovImageFrame> TovImageFrame::fromGraphic(const TovGraphicPtr& graphic,
                                                          std::shared_ptr<TovRect> region) {
    if (!graphic) return nullptr;
    {
        // A throwaway rectangle serves for the search, as findFrame offers it back to the pool;
        // the one kept by a new frame is obtained separately below.
        std::shared_ptr<TovRect> lookup = region ? region : TovRect::weak(0, 0, graphic->width, graphic->height);
        auto found = findFrame(*graphic, *lookup);
        if (found) return found;
    }
    auto c = create(graphic.get());
    if (!region) {
        region = TovRect::get(0, 0, graphic->width, graphic->height);
    } else {
        // A zero size reaches to the graphic's edge: in a graphic 100 wide, x = 30 and width 0
        // give width 70.
        if (region->width == 0) region->width = graphic->width - region->x;
        if (region->height == 0) region->height = graphic->height - region->y;
    }
    c->addSpriteSheetFrame(region);
    return c;
}

std::shared_ptr<TovImageFrame> TovImageFrame::fromRectangle(const TovGraphicAsset& source,
                                                            std::shared_ptr<TovRect> region) {
    return fromGraphic(TovG::bitmap->add(source), std::move(region));
}

std::shared_ptr<TovImageFrame> TovImageFrame::fromFrame(TovFrame& source) {
    if (!source.parent || !source.frame) return nullptr;
    auto found = findFrame(*source.parent, *source.frame);
    if (found) return found;
    auto c = create(source.parent);
    // A fresh rectangle keeps the two frames from sharing one object. The new frame's source size
    // is the region's own, so any trimming or offset of source is not carried over.
    c->addSpriteSheetFrame(TovRect::get(source.frame->x, source.frame->y, source.frame->width, source.frame->height));
    return c;
}

// Only the width and height of frameRect matter; its position is neither compared nor stored.
std::shared_ptr<TovImageFrame> TovImageFrame::fromEmptyFrame(const TovGraphicPtr& graphic,
                                                             const std::shared_ptr<TovRect>& frameRect) {
    if (!graphic || !frameRect) return nullptr;
    auto found = findEmptyFrame(*graphic, *frameRect);
    if (found) return found;
    auto c = create(graphic.get());
    c->addEmptyFrame(*frameRect);
    return c;
}

std::shared_ptr<TovImageFrame> TovImageFrame::fromBitmapAddSpacesAndBorders(const TovGraphicAsset& source,
                                                                            TovPoint& border, TovRect* region) {
    auto graphic = TovG::bitmap->add(source);
    if (!graphic) return nullptr;
    // The key is derived from the border and region as well as the graphic, so a repeated request
    // finds the bordered bitmap made earlier instead of building it again.
    std::string key =
        TovG::bitmap->getKeyWithSpacesAndBorders(graphic->key.value_or("null"), nullptr, nullptr, &border, region);
    auto bordered = TovG::bitmap->get(key);
    if (!bordered) {
        auto bmp = util::TovBitmapDataUtil::addSpacesAndBorders(graphic->bitmap, nullptr, nullptr, &border, region);
        bordered = TovG::bitmap->add(bmp, false, key);
    }
    auto whole = fromGraphic(bordered);
    // The frame from fromGraphic still spans the whole bordered bitmap, and addBorder supplies the
    // collection that records the border. The cast holds because this class's addBorder returns a
    // TovImageFrame or null.
    return whole ? std::static_pointer_cast<TovImageFrame>(whole->addBorder(border)) : nullptr;
}

std::shared_ptr<TovImageFrame> TovImageFrame::fromFrameAddSpacesAndBorders(TovFrame& source, TovPoint& border) {
    // Painting the frame out first means the border goes around its own pixels, not around the
    // whole graphic it was cut from.
    return fromBitmapAddSpacesAndBorders(source.paint(), border);
}

// Without frameBorder only unbordered collections match: one with the same region but border (1,
// 1) is passed over. A weak frameRect must not be used after the call.
std::shared_ptr<TovImageFrame> TovImageFrame::findFrame(TovGraphic& graphic, TovRect& frameRect,
                                                        TovPoint* frameBorder) {
    std::shared_ptr<TovPoint> zero;
    if (!frameBorder) {
        zero = TovPoint::get(0, 0);
        frameBorder = zero.get();
    }
    std::shared_ptr<TovImageFrame> result;
    for (auto& c : graphic.getFramesCollections(TovFrameCollectionType::image())) {
        auto img = std::static_pointer_cast<TovImageFrame>(c);
        auto f = img->get_frame();
        // Empty frames are left out because their 0 by 0 region says nothing of their size;
        // findEmptyFrame compares sourceSize instead.
        if (f && f->type != TovFrame::EMPTY && f->frame && f->frame->equals(frameRect) &&
            img->border->equals(*frameBorder)) {
            result = img;
            break;
        }
    }
    if (zero) zero->put();
    // The lookup's objects are compared, not kept: a weak one goes back to its pool.
    frameRect.putWeak();
    return result;
}

std::shared_ptr<TovImageFrame> TovImageFrame::findEmptyFrame(TovGraphic& graphic, const TovRect& frameRect) {
    for (auto& c : graphic.getFramesCollections(TovFrameCollectionType::image())) {
        auto img = std::static_pointer_cast<TovImageFrame>(c);
        auto f = img->get_frame();
        if (f && f->type == TovFrame::EMPTY && f->sourceSize->get_x() == frameRect.width &&
            f->sourceSize->get_y() == frameRect.height)
            return img;
    }
    return nullptr;
}

bool TovImageFrame::equals(TovRect& rect, TovPoint& b) {
    auto f = get_frame();
    if (!f || !f->frame) return false;
    return f->frame->equals(rect) && border->equals(b);
}

std::shared_ptr<TovFramesCollection> TovImageFrame::addBorder(TovPoint& b) {
    auto resultBorder = TovPoint::get(0, 0);
    // Borders add up: a collection with border (1, 1) given (2, 2) is searched for and created
    // with (3, 3).
    resultBorder->addPoint(*border).add(b.get_x(), b.get_y());
    auto first = get_frame();
    if (!first || !first->frame || !parent) return nullptr;
    auto found = findFrame(*parent, *first->frame, resultBorder.get());
    if (found) {
        // Given back only on a hit; on a miss the new collection takes this point as its border.
        resultBorder->put();
        return found;
    }
    auto c = create(parent, resultBorder);
    // The collection records the summed border, while the frame is given only the newly added b.
    c->pushFrame(first->setBorderTo(b));
    return c;
}

void TovImageFrame::destroy() { TovFramesCollection::destroy(); }

}  // namespace tovrina::graphics::frames
