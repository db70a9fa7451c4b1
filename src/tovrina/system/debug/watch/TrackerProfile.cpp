/*
 * Keeps the field names and extension classes chosen for one class, and can write both lists out
 * as debug text. The class pointers are plain pointers that the profile does not own, so the class
 * descriptions must outlive it.
 */
#include "tovrina/system/debug/watch/TrackerProfile.h"

#include "runtime/ClassRegistry.h"
#include "runtime/Value.h"
#include "tovrina/util/LabelValuePair.h"
#include "tovrina/util/TovStringUtil.h"

namespace tovrina::system::debug::watch {

TrackerProfile::TrackerProfile(const runtime::ClassInfo* cls, std::optional<std::vector<std::string>> names,
                               std::optional<std::vector<const runtime::ClassInfo*>> more)
    : objectClass(cls), variables(std::move(names)), extensions(std::move(more)) {}

std::string TrackerProfile::toString() const {
    // A value left untouched here stands for an absent list, while a list that is present but
    // empty still becomes an array, so the two cases stay distinct. objectClass does not appear in
    // the text.
    runtime::Value variablesValue;
    if (variables) {
        runtime::Array list;
        for (const auto& name : *variables) list.emplace_back(name);
        variablesValue = runtime::Value::array(std::move(list));
    }
    runtime::Value extensionsValue;
    if (extensions) {
        runtime::Array list;
        // A null class pointer becomes a null element, which keeps the other positions unchanged.
        for (const auto* cls : *extensions) list.emplace_back(cls ? runtime::Value(cls->name()) : runtime::Value());
        extensionsValue = runtime::Value::array(std::move(list));
    }
    return util::TovStringUtil::getDebugString({util::LabelValuePair::weak("variables", variablesValue),
                                                util::LabelValuePair::weak("extensions", extensionsValue)});
}

}  // namespace tovrina::system::debug::watch
