#pragma once

#include <memory>
#include <string>

#include "runtime/Value.h"
#include "tovrina/util/ITovDestroyable.h"
#include "tovrina/util/TovPool.h"

namespace tovrina::util {

class LabelValuePair;
using TovPool_tovrina_util_LabelValuePair = TovPool<LabelValuePair>;

// A pooled label and value for the debug text of engine objects. Take pairs with weak(); the
// consumer (TovStringUtil::getDebugString) hands them back. An object's value is given as its
// toString() text, which the debug text writes as it is.
class LabelValuePair : public ITovDestroyable, public std::enable_shared_from_this<LabelValuePair> {
public:
    std::string label;
    runtime::Value value;
    // Whether a label is set; a pair fresh from the pool or cleared by destroy has none (null).
    bool hasLabel = false;

    static TovPool_tovrina_util_LabelValuePair& get_pool();
    static std::shared_ptr<LabelValuePair> weak(const std::string& label, runtime::Value value);

    LabelValuePair& create(const std::string& label, runtime::Value value);
    // Guarded return to the pool: a pair already available there is left alone.
    void put();
    void destroy() override;
};

}  // namespace tovrina::util
