#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform::display {
class Stage;
}
namespace platform::events {
class KeyboardEvent;
}

namespace tovrina::system::debug::completion {

class CompletionListEntry;
class CompletionListScrollBar;

// The pop-up of completions for text being typed: rows of the candidates that contain the typed text
// (ignoring case), best first, one highlighted, with a scroll bar beside them. While shown it reads
// the keyboard from the stage: up and down move the highlight, Enter chooses, Escape closes.
// Its owner gives it the candidates (show), sets `filter` as the user types, places it and listens
// to the three callbacks.
class CompletionList : public platform::display::Sprite {
public:
    // capacity: the number of rows, at least 1.
    explicit CompletionList(int capacity);
    ~CompletionList() override;

    std::function<void(const std::string&)> completed;
    // The highlighted item after every refresh of the highlight; nothing when there is no item.
    std::function<void(const std::optional<std::string>&)> selectionChanged;
    std::function<void()> closed;
    std::optional<std::string> filter;  // write through set_filter
    std::optional<std::vector<std::string>> items;
    std::vector<std::shared_ptr<CompletionListEntry>> entries;
    std::optional<std::vector<std::string>> originalItems;
    int selectedIndex = 0;
    int lowerVisibleIndex = 0;
    int upperVisibleIndex = 0;
    std::shared_ptr<CompletionListScrollBar> scrollBar;
    int actualHeight = 0;

    // Opens the list at x with these candidates and the empty filter.
    void show(double x, const std::vector<std::string>& items);
    // Places the list so that its bottom edge is at y.
    void setY(double y);
    void close();
    const std::optional<std::string>& set_filter(const std::optional<std::string>& filter);

    void setItems(const std::optional<std::vector<std::string>>& items);
    std::vector<std::string> filterItems(const std::optional<std::string>& filter) const;
    static std::vector<std::string>& sortItems(std::vector<std::string>& items, const std::string& filter);
    // 2: text starts with start; 1: it does once its leading underscores are dropped; 0 otherwise.
    static int startsWithExt(const std::string& text, const std::string& start);
    int bound(int index) const;
    void updateIndices(int step);
    void updateEntries();
    void updateLabels();
    void updateSelectedItem();
    void createPopupEntries(int count);
    void createScrollBar();
    void onKeyDown(platform::events::KeyboardEvent& event);

private:
    int itemCount() const { return items ? static_cast<int>(items->size()) : 0; }
    int rowCount() const { return static_cast<int>(entries.size()); }

    platform::display::Stage* listenedStage_ = nullptr;
    bool refilteringOnClose_ = false;
};

}  // namespace tovrina::system::debug::completion
