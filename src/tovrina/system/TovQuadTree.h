#pragma once
#include <cstdint>
#include <functional>

#include "tovrina/math/TovRect.h"

namespace tovrina {
class TovBasic;
class TovObject;
}  // namespace tovrina

namespace tovrina::system {

class TovLinkedList;

// The broad phase of an overlap query: the world rectangle is split into quadrants on demand,
// objects of two sources (list A and list B) are filed into the nodes they cover, and each node
// hands its candidate pairs to the narrow test. A tree lives for one query; released nodes and
// list entries are kept in caches and reused. The working state is static: one query at a time.
class TovQuadTree : public math::TovRect {
public:
    using NotifyCallback = std::function<void(TovObject*, TovObject*)>;
    using ProcessCallback = std::function<bool(TovObject*, TovObject*)>;

    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;
    static int32_t divisions;
    static int32_t _min;
    static TovObject* _object;
    static double _objectLeftEdge;
    static double _objectTopEdge;
    static double _objectRightEdge;
    static double _objectBottomEdge;
    static int32_t _list;
    static bool _useBothLists;
    static ProcessCallback _processingCallback;
    static NotifyCallback _notifyCallback;
    static TovLinkedList* _iterator;
    static double _objectHullX;
    static double _objectHullY;
    static double _objectHullWidth;
    static double _objectHullHeight;
    static double _checkObjectHullX;
    static double _checkObjectHullY;
    static double _checkObjectHullWidth;
    static double _checkObjectHullHeight;
    static int32_t _NUM_CACHED_QUAD_TREES;
    static TovQuadTree* _cachedTreesHead;

    bool exists = false;
    bool _canSubdivide = false;
    TovLinkedList* _headA = nullptr;
    TovLinkedList* _tailA = nullptr;
    TovLinkedList* _headB = nullptr;
    TovLinkedList* _tailB = nullptr;
    TovQuadTree* _northWestTree = nullptr;
    TovQuadTree* _northEastTree = nullptr;
    TovQuadTree* _southEastTree = nullptr;
    TovQuadTree* _southWestTree = nullptr;
    double _leftEdge = 0;
    double _rightEdge = 0;
    double _topEdge = 0;
    double _bottomEdge = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
    double _midpointX = 0;
    double _midpointY = 0;
    TovQuadTree* next = nullptr;

    // The only way to obtain a node: from the cache, or new when the cache is empty.
    static TovQuadTree* recycle(double X, double Y, double Width, double Height, TovQuadTree* parent = nullptr);
    // Frees every cached node.
    static void clearCache();

    void reset(double X, double Y, double Width, double Height, TovQuadTree* parent = nullptr);
    void load(TovBasic* objectOrGroup1, TovBasic* objectOrGroup2 = nullptr, NotifyCallback notifyCallback = nullptr,
              ProcessCallback processCallback = nullptr);
    void add(TovBasic* objectOrGroup, int32_t list);
    bool execute();
    // Releases this node, its lists and its children into the caches.
    void destroy() override;

private:
    TovQuadTree(double X, double Y, double Width, double Height, TovQuadTree* parent);
    // Files one object (step 3 of add): an object that exists and collides goes to addObject.
    void fileObject(TovBasic* object);
    void addObject();
    void addToList();
    bool overlapNode();
    static void appendTo(TovLinkedList*& tail, TovObject* object);
    // Recycles the quadrant at (X, Y) when it is missing, then files the object there.
    void fileInto(TovQuadTree*& quadrant, double X, double Y);
    // Whether the object being filed lies strictly inside, or overlaps with a positive area, the
    // rectangle with these edges.
    static bool objectInside(double left, double right, double top, double bottom);
    static bool objectOverlaps(double left, double right, double top, double bottom);
};

}  // namespace tovrina::system
