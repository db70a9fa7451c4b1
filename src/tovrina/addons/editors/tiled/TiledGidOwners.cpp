#include "tovrina/addons/editors/tiled/TiledGidOwners.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <tuple>

#include "runtime/Numbers.h"

namespace tovrina::addons::editors::tiled {

namespace {

// Where a set's range of ids starts or ends.
struct Edge {
    int64_t at;
    uint32_t owner;  // the set's place in document order
    bool starts;
};

}  // namespace

TiledGidOwners::TiledGidOwners(const std::vector<std::shared_ptr<TiledTileSet>>& tilesets) : sets_(tilesets) {
    std::vector<Edge> edges;
    auto add = [&](int64_t first, int64_t end, uint32_t owner) {
        if (first >= end) return;
        edges.push_back({first, owner, true});
        edges.push_back({end, owner, false});
    };
    for (uint32_t i = 0; i < sets_.size(); ++i) {
        const TiledTileSet& set = *sets_[i];
        const int64_t first = set.firstGID;
        const int64_t end = set.rangeEnd();
        if (!set.tileImagesSources) {
            add(first, end, i);
            continue;
        }
        // A collection owns the ids of its tiles within its range: one span for each run of
        // consecutive tile ids (the list is sorted by id).
        int64_t runFirst = 0, runEnd = 0;
        for (const auto& entry : *set.tileImagesSources) {
            const int64_t gid = first + entry.first;
            if (gid < first) continue;
            if (gid >= end) break;
            if (gid != runEnd) {
                add(runFirst, runEnd, i);
                runFirst = gid;
            }
            runEnd = gid + 1;
        }
        add(runFirst, runEnd, i);
    }

    // A sweep over the edges in order; at one id the ends come first, so a range that ends there is
    // closed before those that start there open. Between two edges the owner is the earliest set in
    // document order whose range is open; a set closed since it was queued leaves the queue when it
    // reaches the top.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.at != b.at ? a.at < b.at : a.starts < b.starts; });
    std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> open;
    std::vector<bool> isOpen(sets_.size(), false);
    for (size_t e = 0; e < edges.size();) {
        const int64_t at = edges[e].at;
        for (; e < edges.size() && edges[e].at == at; ++e) {
            isOpen[edges[e].owner] = edges[e].starts;
            if (edges[e].starts) open.push(edges[e].owner);
        }
        while (!open.empty() && !isOpen[open.top()]) open.pop();
        // An open range ends at a later edge, so there is one after `at` whenever a set is open.
        if (open.empty()) continue;
        const int64_t next = edges[e].at;
        if (!spans_.empty() && spans_.back().end == at && spans_.back().owner == open.top()) {
            spans_.back().end = next;
        } else {
            spans_.push_back({at, next, open.top()});
        }
    }

    // Properties by the gid that TiledTileSet::getPropertiesByGid finds them at (its 32-bit
    // subtraction, so the sum wraps alike); of two sets, the earlier in document order.
    std::vector<std::tuple<int32_t, uint32_t, std::shared_ptr<TiledPropertySet>>> entries;
    for (uint32_t i = 0; i < sets_.size(); ++i) {
        const TiledTileSet& set = *sets_[i];
        if (!set.tileProps) continue;
        for (const auto& [id, properties] : *set.tileProps) {
            if (properties) entries.emplace_back(runtime::addInt32(set.firstGID, id), i, properties);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (auto& [gid, owner, properties] : entries) {
        if (properties_.empty() || properties_.back().first != gid)
            properties_.emplace_back(gid, std::move(properties));
    }
}

const TiledGidOwners::Span* TiledGidOwners::spanOf(int32_t gid) const {
    auto after = std::upper_bound(spans_.begin(), spans_.end(), int64_t{gid},
                                  [](int64_t id, const Span& span) { return id < span.first; });
    if (after == spans_.begin()) return nullptr;
    const Span& span = *(after - 1);
    return gid < span.end ? &span : nullptr;
}

std::shared_ptr<TiledTileSet> TiledGidOwners::ownerOf(int32_t gid) const {
    const Span* span = spanOf(gid);
    return span ? sets_[span->owner] : nullptr;
}

std::shared_ptr<TiledPropertySet> TiledGidOwners::propertiesOf(int32_t gid) const {
    auto it = std::lower_bound(properties_.begin(), properties_.end(), gid,
                               [](const auto& entry, int32_t id) { return entry.first < id; });
    return it != properties_.end() && it->first == gid ? it->second : nullptr;
}

}  // namespace tovrina::addons::editors::tiled
