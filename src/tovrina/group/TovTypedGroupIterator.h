#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "tovrina/TovBasic.h"

namespace tovrina::group {

using TovMemberList = std::vector<std::shared_ptr<TovBasic>>;

// Walks a group's member list (the list itself, not a copy) one member at a time, skipping empty
// slots and members the filter rejects. Members appended after the iterator was made are not reached.
template <class T>
class TovTypedGroupIterator {
public:
    using Filter = std::function<bool(const std::shared_ptr<T>&)>;

    TovTypedGroupIterator(std::shared_ptr<TovMemberList> groupMembers, Filter filter = nullptr)
        : _groupMembers(std::move(groupMembers)),
          _filter(std::move(filter)),
          _length(_groupMembers ? static_cast<int>(_groupMembers->size()) : 0) {}

    bool hasNext() {
        while (_cursor < _length) {
            auto member = at(_cursor);
            if (member && (!_filter || _filter(member))) break;
            ++_cursor;
        }
        return _cursor < _length;
    }

    std::shared_ptr<T> next() { return hasNext() ? at(_cursor++) : nullptr; }

    std::shared_ptr<TovMemberList> _groupMembers;
    Filter _filter;
    int _cursor = 0;
    int _length = 0;

private:
    // A list that shrank since the iterator was made reads as empty slots past its end.
    std::shared_ptr<T> at(int i) const {
        if (!_groupMembers || i >= static_cast<int>(_groupMembers->size())) return nullptr;
        return std::dynamic_pointer_cast<T>((*_groupMembers)[i]);
    }
};

}  // namespace tovrina::group
