/*
 * Finds pairs of overlapping objects between two sources, or within one, by filing them into
 * nested quadrants. A query runs in a fixed order: recycle a root, load the sources and callbacks,
 * execute, destroy. Loading puts an object's edges into static fields and sends it from the root
 * down to the nodes it touches, which are created on demand. Executing visits each node, pairs the
 * entries listed there and compares their swept boxes. A callback must not start a second query,
 * since it would overwrite the static state of the running one.
 */
#include "tovrina/system/TovQuadTree.h"

#include <cmath>

#include "tovrina/TovObject.h"
#include "tovrina/group/TovTypedGroup.h"
#include "tovrina/system/TovLinkedList.h"

namespace tovrina::system {

int32_t TovQuadTree::divisions = 0;
int32_t TovQuadTree::_min = 0;
TovObject* TovQuadTree::_object = nullptr;
double TovQuadTree::_objectLeftEdge = 0;
double TovQuadTree::_objectTopEdge = 0;
double TovQuadTree::_objectRightEdge = 0;
double TovQuadTree::_objectBottomEdge = 0;
int32_t TovQuadTree::_list = 0;
bool TovQuadTree::_useBothLists = false;
TovQuadTree::ProcessCallback TovQuadTree::_processingCallback;
TovQuadTree::NotifyCallback TovQuadTree::_notifyCallback;
TovLinkedList* TovQuadTree::_iterator = nullptr;
double TovQuadTree::_objectHullX = 0;
double TovQuadTree::_objectHullY = 0;
double TovQuadTree::_objectHullWidth = 0;
double TovQuadTree::_objectHullHeight = 0;
double TovQuadTree::_checkObjectHullX = 0;
double TovQuadTree::_checkObjectHullY = 0;
double TovQuadTree::_checkObjectHullWidth = 0;
double TovQuadTree::_checkObjectHullHeight = 0;
int32_t TovQuadTree::_NUM_CACHED_QUAD_TREES = 0;
TovQuadTree* TovQuadTree::_cachedTreesHead = nullptr;

using Group = group::TovTypedGroup<TovBasic>;

TovQuadTree::TovQuadTree(double X, double Y, double Width, double Height, TovQuadTree* parent)
    : TovRect(X, Y, Width, Height) {
    reset(X, Y, Width, Height, parent);
}

TovQuadTree* TovQuadTree::recycle(double X, double Y, double Width, double Height, TovQuadTree* parent) {
    // A cached node still holds the values of its last use, so reset has to run before it is
    // handed out. New nodes get the same treatment from the constructor.
    if (_cachedTreesHead) {
        TovQuadTree* tree = _cachedTreesHead;
        _cachedTreesHead = tree->next;
        _NUM_CACHED_QUAD_TREES--;
        tree->reset(X, Y, Width, Height, parent);
        return tree;
    }
    return new TovQuadTree(X, Y, Width, Height, parent);
}

void TovQuadTree::clearCache() {
    while (_cachedTreesHead) {
        TovQuadTree* tree = _cachedTreesHead;
        _cachedTreesHead = tree->next;
        tree->next = nullptr;
        delete tree;
    }
    _NUM_CACHED_QUAD_TREES = 0;
}

void TovQuadTree::appendTo(TovLinkedList*& tail, TovObject* object) {
    // A list starts as one blank entry, which the first object fills; later objects get entries of
    // their own. A head without an object therefore means an empty list, and reset and execute
    // rely on that.
    if (tail->object) {
        TovLinkedList* entry = TovLinkedList::recycle();
        tail->next = entry;
        tail = entry;
    }
    tail->object = object;
}

void TovQuadTree::reset(double X, double Y, double Width, double Height, TovQuadTree* parent) {
    set(X, Y, Width, Height);
    exists = true;
    _headA = _tailA = TovLinkedList::recycle();
    _headB = _tailB = TovLinkedList::recycle();
    if (parent) {
        // The parent's lists hold objects that cover it entirely, and so cover this new quadrant
        // too. Copying them lets execute pair entries within one node without looking at its
        // ancestors.
        if (parent->_headA->object)
            for (TovLinkedList* e = parent->_headA; e; e = e->next) appendTo(_tailA, e->object);
        if (parent->_headB->object)
            for (TovLinkedList* e = parent->_headB; e; e = e->next) appendTo(_tailB, e->object);
    } else {
        // A division count below 1 would make the smallest size undefined; one division means
        // a root that does not subdivide.
        int32_t d = divisions > 0 ? divisions : 1;
        // Only a root computes the limit, and its descendants share it. An 800 x 600 root with 6
        // divisions gives floor(1400 / 12) = 116, so the 200 x 150 nodes still split and the 100 x
        // 75 nodes do not.
        _min = static_cast<int32_t>(std::floor((width + height) / (2 * d)));
    }
    // One side above the limit is enough to allow a split, so long thin nodes go on dividing until
    // both sides are small.
    _canSubdivide = width > _min || height > _min;
    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
    _leftEdge = x;
    _rightEdge = x + width;
    _halfWidth = width * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = y;
    _bottomEdge = y + height;
    _halfHeight = height * 0.5;
    _midpointY = _topEdge + _halfHeight;
}

void TovQuadTree::load(TovBasic* objectOrGroup1, TovBasic* objectOrGroup2, NotifyCallback notifyCallback,
                       ProcessCallback processCallback) {
    add(objectOrGroup1, A_LIST);
    // Without a second source the objects of list A are tested against each other.
    if (objectOrGroup2) {
        add(objectOrGroup2, B_LIST);
        _useBothLists = true;
    } else {
        _useBothLists = false;
    }
    _notifyCallback = std::move(notifyCallback);
    _processingCallback = std::move(processCallback);
}

void TovQuadTree::add(TovBasic* objectOrGroup, int32_t list) {
    // addToList reads this static to choose the list, so it must be set before any object is
    // filed.
    _list = list;
    if (!objectOrGroup) return;
    if (Group* group = Group::resolveGroup(objectOrGroup)) {
        int32_t length = group->length;
        for (int32_t i = 0; i < length; ++i) {
            // The index is checked against the vector as well as the group's length, so a shorter
            // or absent member array yields null entries, which are skipped.
            TovBasic* member = group->members && i < static_cast<int32_t>(group->members->size())
                                   ? (*group->members)[i].get()
                                   : nullptr;
            if (!member || !member->exists) continue;
            // Nested groups are flattened: their members join the same list as the outer group's.
            if (Group::resolveGroup(member)) add(member, list);
            else fileObject(member);
        }
        return;
    }
    fileObject(objectOrGroup);
}

void TovQuadTree::fileObject(TovBasic* basic) {
    auto* object = dynamic_cast<TovObject*>(basic);
    // Members that are not a TovObject have no box to test and are left out.
    if (!object) return;
    _object = object;
    if (!object->exists || object->allowCollisions == TovObject::NONE) return;
    // Filed by its current box; the move since `last` counts only in the narrow test.
    _objectLeftEdge = object->x;
    _objectTopEdge = object->y;
    _objectRightEdge = object->x + object->get_width();
    _objectBottomEdge = object->y + object->get_height();
    addObject();
}

void TovQuadTree::fileInto(TovQuadTree*& quadrant, double X, double Y) {
    // A new quadrant copies this node's lists while being reset, before the current object goes
    // in, so nothing is filed twice there.
    if (!quadrant) quadrant = recycle(X, Y, _halfWidth, _halfHeight, this);
    quadrant->addObject();
}

bool TovQuadTree::objectInside(double left, double right, double top, double bottom) {
    // The comparisons are strict, so an object touching a midline is not inside. In a node from 0
    // to 100, an object from 10 to 50 fails here because 50 < 50 is false; objectOverlaps then
    // files it in the west half only, as 50 > 50 is false for the east.
    return _objectLeftEdge > left && _objectRightEdge < right && _objectTopEdge > top && _objectBottomEdge < bottom;
}

bool TovQuadTree::objectOverlaps(double left, double right, double top, double bottom) {
    return _objectRightEdge > left && _objectLeftEdge < right && _objectBottomEdge > top && _objectTopEdge < bottom;
}

void TovQuadTree::addObject() {
    // An object stops here when the node is too small to split or is covered completely. In a node
    // that can split, an object lying wholly outside matches none of the tests below and is filed
    // nowhere.
    if (!_canSubdivide || (_leftEdge >= _objectLeftEdge && _rightEdge <= _objectRightEdge &&
                           _topEdge >= _objectTopEdge && _bottomEdge <= _objectBottomEdge)) {
        addToList();
        return;
    }
    // Strictly inside one quadrant (west before east, north before south): filed there alone.
    if (objectInside(_leftEdge, _midpointX, _topEdge, _midpointY)) return fileInto(_northWestTree, _leftEdge, _topEdge);
    if (objectInside(_leftEdge, _midpointX, _midpointY, _bottomEdge))
        return fileInto(_southWestTree, _leftEdge, _midpointY);
    if (objectInside(_midpointX, _rightEdge, _topEdge, _midpointY))
        return fileInto(_northEastTree, _midpointX, _topEdge);
    if (objectInside(_midpointX, _rightEdge, _midpointY, _bottomEdge))
        return fileInto(_southEastTree, _midpointX, _midpointY);
    // Straddling a midline: every quadrant it overlaps with a positive area gets it.
    if (objectOverlaps(_leftEdge, _midpointX, _topEdge, _midpointY)) fileInto(_northWestTree, _leftEdge, _topEdge);
    if (objectOverlaps(_midpointX, _rightEdge, _topEdge, _midpointY)) fileInto(_northEastTree, _midpointX, _topEdge);
    if (objectOverlaps(_midpointX, _rightEdge, _midpointY, _bottomEdge))
        fileInto(_southEastTree, _midpointX, _midpointY);
    if (objectOverlaps(_leftEdge, _midpointX, _midpointY, _bottomEdge)) fileInto(_southWestTree, _leftEdge, _midpointY);
}

void TovQuadTree::addToList() {
    if (_list == A_LIST) appendTo(_tailA, _object);
    else appendTo(_tailB, _object);
    // Quadrants that already exist need the covering object as well; those created later copy it
    // in reset.
    if (!_canSubdivide) return;
    if (_northWestTree) _northWestTree->addToList();
    if (_northEastTree) _northEastTree->addToList();
    if (_southEastTree) _southEastTree->addToList();
    if (_southWestTree) _southWestTree->addToList();
}

bool TovQuadTree::execute() {
    bool processed = false;
    if (_headA->object) {
        for (TovLinkedList* iterator = _headA; iterator; iterator = iterator->next) {
            _object = iterator->object;
            // With a single list the partners start after the current entry, so a pair comes up
            // once per node and no object meets itself. With two lists each A entry runs through
            // the whole of B.
            _iterator = _useBothLists ? _headB : iterator->next;
            // Existence and collision flags are checked again because a callback for an earlier
            // pair may have changed them since filing.
            if (_object && _object->exists && _object->allowCollisions > 0 && _iterator && _iterator->object) {
                if (overlapNode()) processed = true;
            }
        }
    }
    // Quadrants are searched even when this node had no pairs. Objects sharing several nodes are
    // paired in each of them, so the callbacks can receive the same pair more than once in a
    // query.
    if (_northWestTree && _northWestTree->execute()) processed = true;
    if (_northEastTree && _northEastTree->execute()) processed = true;
    if (_southEastTree && _southEastTree->execute()) processed = true;
    if (_southWestTree && _southWestTree->execute()) processed = true;
    return processed;
}

bool TovQuadTree::overlapNode() {
    // The local copy keeps the object fixed for the whole loop, whatever happens to the static
    // field during a callback.
    TovObject* object = _object;
    double lastX = object->last->get_x(), lastY = object->last->get_y();
    // The hull spans the previous and the current position, so a fast object cannot skip past a
    // thin one between frames. With x = 30, last x = 10 and width 16, it starts at 10 and is 16 +
    // 20 = 36 wide, ending at 46.
    _objectHullX = object->x < lastX ? object->x : lastX;
    _objectHullY = object->y < lastY ? object->y : lastY;
    _objectHullWidth = object->get_width() + std::fabs(object->x - lastX);
    _objectHullHeight = object->get_height() + std::fabs(object->y - lastY);

    bool processed = false;
    while (_iterator) {
        TovObject* check = _iterator->object;
        // The same object can be in both lists, so it is compared with itself here and skipped.
        if (!check || check == object || !check->exists || check->allowCollisions <= 0) {
            _iterator = _iterator->next;
            continue;
        }
        double checkLastX = check->last->get_x(), checkLastY = check->last->get_y();
        _checkObjectHullX = check->x < checkLastX ? check->x : checkLastX;
        _checkObjectHullY = check->y < checkLastY ? check->y : checkLastY;
        _checkObjectHullWidth = check->get_width() + std::fabs(check->x - checkLastX);
        _checkObjectHullHeight = check->get_height() + std::fabs(check->y - checkLastY);
        // Hulls that merely touch along an edge do not count as overlapping.
        if (_objectHullX + _objectHullWidth > _checkObjectHullX &&
            _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
            _objectHullY + _objectHullHeight > _checkObjectHullY &&
            _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
            // The processing callback has the final word on a pair, and the notify callback runs
            // only after it accepts. Without a processing callback the hull overlap alone is
            // enough.
            if (!_processingCallback || _processingCallback(object, check)) {
                processed = true;
                if (_notifyCallback) _notifyCallback(object, check);
            }
        }
        // The iterator is static, so it is tested again after the callbacks before stepping on.
        if (_iterator) _iterator = _iterator->next;
    }
    return processed;
}

namespace {
template <class T>
void release(T*& p) {
    if (p) p->destroy();
    p = nullptr;
}
}  // namespace

void TovQuadTree::destroy() {
    // The heads return their whole chains; the tails are then already in the cache.
    release(_headA);
    release(_headB);
    release(_tailA);
    release(_tailB);
    // The quadrants go into the cache before this node does, and their pointers are cleared so
    // that nothing here still refers to a cached node.
    release(_northWestTree);
    release(_northEastTree);
    release(_southWestTree);
    release(_southEastTree);
    _object = nullptr;
    // Dropping the static callbacks frees whatever they captured once the query is over.
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
    exists = false;
    // The node is kept, not deleted, and its next pointer now belongs to the cache. It must come
    // back through recycle before it is used or destroyed again.
    next = _cachedTreesHead;
    _NUM_CACHED_QUAD_TREES++;
    _cachedTreesHead = this;
}

}  // namespace tovrina::system
