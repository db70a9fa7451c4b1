/*
 * Filters and ranks completion candidates and shows a scrolling part of them in a fixed set of
 * rows. A new filter runs through filterItems() and sortItems() into setItems(), which resets the
 * highlight and the visible range and refreshes the rows. Keys arrive from the stage: arrows shift
 * the indices, while Enter and Escape end in close(). selectedIndex and the visible bounds count
 * within the filtered items, not within the rows.
 */
#include "tovrina/system/debug/completion/CompletionList.h"

#include <algorithm>
#include <cctype>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/events/KeyboardEvent.h"
#include "tovrina/system/debug/completion/CompletionListEntry.h"
#include "tovrina/system/debug/completion/CompletionListScrollBar.h"

namespace tovrina::system::debug::completion {

using platform::events::KeyboardEvent;
using platform::events::listener;

namespace {

constexpr int KEY_ENTER = 13, KEY_ESCAPE = 27, KEY_UP = 38, KEY_DOWN = 40;

std::string lowerCase(std::string s) {
    // tolower() is undefined for negative values, which a plain char can hold, hence the unsigned
    // cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

}  // namespace

CompletionList::CompletionList(int capacity) {
    set_visible(false);
    upperVisibleIndex = capacity - 1;
    actualHeight = capacity * CompletionListEntry::HEIGHT;
    createPopupEntries(capacity);
    createScrollBar();
    updateSelectedItem();
    auto& root = platform::Lib::current();
    // The stage is looked up only here, so the application's root must already be on it for the
    // list to hear keys.
    listenedStage_ = root ? root->get_stage() : nullptr;
    if (listenedStage_)
        listenedStage_->addEventListener(KeyboardEvent::KEY_DOWN, listener(this, &CompletionList::onKeyDown));
}

CompletionList::~CompletionList() {
    // The stage would otherwise call a list that is gone.
    if (listenedStage_ && listenedStage_ == platform::Lib::stage())
        listenedStage_->removeEventListener(KeyboardEvent::KEY_DOWN, listener(this, &CompletionList::onKeyDown));
}

void CompletionList::createPopupEntries(int count) {
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<CompletionListEntry>();
        entries.push_back(entry);
        addChild(entry);
        entry->set_y(CompletionListEntry::HEIGHT * i);
    }
}

void CompletionList::createScrollBar() {
    scrollBar = std::make_shared<CompletionListScrollBar>(CompletionListEntry::WIDTH, 0, 5, actualHeight);
    addChild(scrollBar);
}

void CompletionList::show(double x, const std::vector<std::string>& candidates) {
    set_visible(true);
    set_x(x);
    originalItems = candidates;
    set_filter(std::string());
    updateEntries();
}

void CompletionList::setY(double y) { set_y(y - actualHeight); }

void CompletionList::close() {
    // A close caused by the re-filter below (no candidates at all) has nothing left to do: the list
    // is hidden and the outer close calls `closed`. Without this the two would call each other for ever.
    if (refilteringOnClose_) return;
    set_visible(false);
    refilteringOnClose_ = true;
    set_filter(std::nullopt);
    refilteringOnClose_ = false;
    if (closed) closed();
}

const std::optional<std::string>& CompletionList::set_filter(const std::optional<std::string>& value) {
    // Nothing and the empty string match the same items but compare as different. show() relies on
    // this: filter is nothing at first and again after Escape, so its empty filter is applied.
    if (value == filter) return filter;
    // Callbacks fired from setItems() still see the previous filter, as it is stored afterwards.
    setItems(filterItems(value));
    filter = value;
    return filter;
}

std::vector<std::string> CompletionList::filterItems(const std::optional<std::string>& value) const {
    const std::string wanted = value.value_or("");
    const std::string lower = lowerCase(wanted);
    std::vector<std::string> out;
    if (originalItems)
        for (const auto& item : *originalItems)
            if (lowerCase(item).find(lower) != std::string::npos) out.push_back(item);
    return sortItems(out, wanted);
}

// Orders by score, then by shorter length. For "pos", the items compose, _pos, position and posX
// come out as posX, position, _pos, compose. Unlike the match, the score respects case.
std::vector<std::string>& CompletionList::sortItems(std::vector<std::string>& list, const std::string& value) {
    if (value.empty()) return list;
    // Equal score and length keep their given order.
    std::stable_sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
        int sa = startsWithExt(a, value), sb = startsWithExt(b, value);
        if (sa != sb) return sa > sb;
        return a.size() < b.size();
    });
    return list;
}

int CompletionList::startsWithExt(const std::string& text, const std::string& start) {
    if (startsWith(text, start)) return 2;
    size_t underscores = text.find_first_not_of('_');
    std::string stripped = underscores == std::string::npos ? std::string() : text.substr(underscores);
    return startsWith(stripped, start) ? 1 : 0;
}

void CompletionList::setItems(const std::optional<std::vector<std::string>>& list) {
    if (!list) return;
    // Must come before the assignment: close() resets the filter and loads the unfiltered items,
    // which the empty list then replaces.
    if (list->empty()) close();
    items = list;
    selectedIndex = 0;
    lowerVisibleIndex = 0;
    upperVisibleIndex = rowCount() - 1;
    updateEntries();
}

void CompletionList::onKeyDown(KeyboardEvent& event) {
    if (!get_visible()) return;
    switch (event.keyCode) {
        case KEY_ENTER:
            // The choice is reported before close(), which puts back the unfiltered items and
            // moves the selection to 0.
            if (completed && selectedIndex >= 0 && selectedIndex < itemCount())
                completed((*items)[static_cast<size_t>(selectedIndex)]);
            close();
            break;
        case KEY_ESCAPE: close(); break;
        case KEY_UP:
            updateIndices(-1);
            updateEntries();
            break;
        case KEY_DOWN:
            updateIndices(1);
            updateEntries();
            break;
        default: updateEntries();
    }
}

// With no items this gives -1, so callers check for a negative index before reading an item.
int CompletionList::bound(int index) const { return std::min(std::max(index, 0), itemCount() - 1); }

// The visible range moves only when the highlight leaves it. With 10 items, 5 rows and rows 0 to 4
// visible, stepping down from item 4 selects 5 and shows 1 to 5.
void CompletionList::updateIndices(int step) {
    selectedIndex = bound(selectedIndex + step);
    if (lowerVisibleIndex <= selectedIndex && selectedIndex <= upperVisibleIndex) return;
    lowerVisibleIndex = bound(lowerVisibleIndex + step);
    upperVisibleIndex = bound(upperVisibleIndex + step);
    if (upperVisibleIndex - lowerVisibleIndex == itemCount()) return;
    // At either end of the items, the opposite bound is set again so the range spans exactly the
    // number of rows.
    if (lowerVisibleIndex == 0) upperVisibleIndex = rowCount() - 1;
    else if (upperVisibleIndex == itemCount() - 1) lowerVisibleIndex = itemCount() - rowCount();
}

void CompletionList::updateEntries() {
    updateLabels();
    updateSelectedItem();
    scrollBar->updateHandle(lowerVisibleIndex, itemCount(), rowCount());
}

void CompletionList::updateLabels() {
    for (int i = 0; i < rowCount(); ++i) {
        int index = lowerVisibleIndex + i;
        bool has = index >= 0 && index < itemCount();
        // Rows are reused, so those past the last item get an empty text to clear what they showed
        // before.
        entries[static_cast<size_t>(i)]->setItem(has ? (*items)[static_cast<size_t>(index)] : std::string());
    }
}

void CompletionList::updateSelectedItem() {
    for (auto& entry : entries) entry->set_selected(false);
    // Converts an item index to a row: item 5 with item 1 at the top is row 4.
    int row = selectedIndex - lowerVisibleIndex;
    if (row >= 0 && row < rowCount()) entries[static_cast<size_t>(row)]->set_selected(true);
    if (selectionChanged) {
        bool has = selectedIndex >= 0 && selectedIndex < itemCount();
        selectionChanged(has ? std::optional<std::string>((*items)[static_cast<size_t>(selectedIndex)]) : std::nullopt);
    }
}

}  // namespace tovrina::system::debug::completion
