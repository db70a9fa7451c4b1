/*
 * Recycles label and value pairs through one shared pool: weak takes a pair and fills it, put
 * hands it back.
 */
#include "tovrina/util/LabelValuePair.h"

#include <utility>

namespace tovrina::util {

TovPool_tovrina_util_LabelValuePair& LabelValuePair::get_pool() {
    static TovPool_tovrina_util_LabelValuePair pool;
    return pool;
}

std::shared_ptr<LabelValuePair> LabelValuePair::weak(const std::string& label, runtime::Value value) {
    std::shared_ptr<LabelValuePair> pair = get_pool().get();
    pair->create(label, std::move(value));
    return pair;
}

LabelValuePair& LabelValuePair::create(const std::string& label_, runtime::Value value_) {
    label = label_;
    hasLabel = true;
    value = std::move(value_);
    return *this;
}

void LabelValuePair::put() {
    // Null when no shared_ptr owns the pair; put then does nothing.
    std::shared_ptr<LabelValuePair> self = weak_from_this().lock();
    if (self) get_pool().put(self);
}

void LabelValuePair::destroy() {
    label.clear();
    // Tells a cleared pair from one whose label is an empty string.
    hasLabel = false;
    value = runtime::Value();
}

}  // namespace tovrina::util
