/*
 * Keeps the frames of one graphic in order, with a map for finding named ones. The add methods
 * build a frame, fill in its region, size and offset, and mostly hand it to pushFrame, which
 * refuses a second frame of a name and returns the one already held. Empty frames skip that step
 * and go straight into the list. Creation registers the collection with its graphic, and destroy
 * releases the frames and border and drops the link to the graphic.
 */
#include "tovrina/graphics/frames/TovFramesCollection.h"

#include "runtime/Error.h"
#include "tovrina/graphics/TovGraphic.h"
#include "tovrina/graphics/frames/TovFrame.h"
#include "tovrina/math/TovPoint.h"
#include "tovrina/math/TovRect.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovDestroyUtil.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::graphics::frames {

using math::TovPoint;
using math::TovRect;
using util::TovDestroyUtil;

std::shared_ptr<TovFramesCollection> TovFramesCollection::create(TovGraphic* parent,
                                                                 std::optional<TovFrameCollectionType> type,
                                                                 std::shared_ptr<TovPoint> border) {
    // The shared_ptr must exist before init runs, because init calls shared_from_this, which needs
    // an owner.
    std::shared_ptr<TovFramesCollection> c(new TovFramesCollection());
    c->init(parent, std::move(type), std::move(border));
    return c;
}

void TovFramesCollection::init(TovGraphic* parent_, std::optional<TovFrameCollectionType> type_,
                               std::shared_ptr<TovPoint> border_) {
    parent = parent_;
    type = std::move(type_);
    // A missing border becomes (0, 0), so comparisons can dereference border without a null check
    // until destroy.
    border = border_ ? std::move(border_) : TovPoint::get(0, 0);
    // Comes last, so the graphic receives a collection whose type and border are already set.
    if (parent) parent->addFrameCollection(shared_from_this());
}

std::shared_ptr<TovFrame> TovFramesCollection::getByName(const std::string& name) const {
    auto it = framesHash.find(name);
    return it == framesHash.end() ? nullptr : it->second;
}

std::shared_ptr<TovFrame> TovFramesCollection::getByIndex(int index) const {
    // The cast turns a negative index into a huge unsigned one, so this single test rejects both
    // -1 and an index past the end.
    if (static_cast<unsigned>(index) >= frames.size()) return nullptr;
    return frames[static_cast<size_t>(index)];
}

int TovFramesCollection::getIndexByName(const std::string& name) const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i] && frames[i]->name && *frames[i]->name == name) return static_cast<int>(i);
    return -1;
}

// Compares by identity: a different frame object with the same region or name is not found.
int TovFramesCollection::getFrameIndex(const TovFrame* frame) const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].get() == frame) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<TovFrame> TovFramesCollection::addEmptyFrame(const TovRect& size) {
    auto f = std::make_shared<TovFrame>(parent);
    f->type = TovFrame::EMPTY;
    f->set_frame(TovRect::get(0, 0, 0, 0));
    // The region is 0 by 0, so the wanted size lives only in sourceSize, which is also what
    // painting and TovImageFrame::findEmptyFrame read.
    f->sourceSize->set(size.width, size.height);
    frames.push_back(f);
    return f;
}

std::shared_ptr<TovFrame> TovFramesCollection::addSpriteSheetFrame(const std::shared_ptr<TovRect>& region) {
    auto f = std::make_shared<TovFrame>(parent);
    f->set_frame(region);
    f->sourceSize->set(region->width, region->height);
    f->offset->set(0, 0);
    return pushFrame(f);
}

// A name already held wins: the earlier frame is returned and the new region, size and offset are
// ignored.
std::shared_ptr<TovFrame> TovFramesCollection::addAtlasFrame(const std::shared_ptr<TovRect>& frame,
                                                             const std::shared_ptr<TovPoint>& sourceSize,
                                                             const std::shared_ptr<TovPoint>& offset,
                                                             std::optional<std::string> name, int angle, bool flipX,
                                                             bool flipY) {
    if (name) {
        auto held = getByName(*name);
        if (held) return held;
    }
    auto f = std::make_shared<TovFrame>(parent, angle, flipX, flipY);
    f->name = name;
    f->sourceSize->set(sourceSize->get_x(), sourceSize->get_y());
    f->offset->set(offset->get_x(), offset->get_y());
    f->set_frame(frame);
    // The values were copied into the frame above, and both points are handed back here, so a
    // caller must not go on using them.
    TovDestroyUtil::put(sourceSize);
    TovDestroyUtil::put(offset);
    return pushFrame(f);
}

// Callers must use the returned frame, which is not the one passed in when its name is already
// taken. Region, size and offset have to be set beforehand, since the frame's matrix is cached
// here.
std::shared_ptr<TovFrame> TovFramesCollection::pushFrame(const std::shared_ptr<TovFrame>& frame) {
    if (frame->name) {
        auto held = getByName(*frame->name);
        if (held) return held;
    }
    frames.push_back(frame);
    frame->cacheFrameMatrix();
    if (frame->name) framesHash[*frame->name] = frame;
    return frame;
}

std::shared_ptr<TovFramesCollection> TovFramesCollection::addBorder(TovPoint&) {
    throw runtime::Error("To be overriden in subclasses");
}

void TovFramesCollection::destroy() {
    // Makes a second call harmless; the flag is set before the frames are destroyed.
    if (destroyed) return;
    destroyed = true;
    TovDestroyUtil::destroyArray(frames);
    border = TovDestroyUtil::put(border);
    framesHash.clear();
    parent = nullptr;
    type.reset();
}

std::string TovFramesCollection::toString() const {
    std::string list = "[";
    for (size_t i = 0; i < frames.size(); ++i) list += (i ? "," : "") + (frames[i] ? frames[i]->toString() : "null");
    list += "]";
    return util::TovStringUtil::getDebugString(
        {util::LabelValuePair::weak("frames", runtime::Value(list)),
         util::LabelValuePair::weak("type", type ? runtime::Value(type->toString()) : runtime::Value())});
}

}  // namespace tovrina::graphics::frames
