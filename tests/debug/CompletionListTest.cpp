// The console's completion list: filtering and ordering, the highlight and scrolling, and the
// callbacks Enter, Escape and a filter without matches set off.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DebugStage.h"
#include "platform/display/Bitmap.h"
#include "platform/text/TextField.h"
#include "tovrina/system/debug/completion/CompletionList.h"
#include "tovrina/system/debug/completion/CompletionListEntry.h"
#include "tovrina/system/debug/completion/CompletionListScrollBar.h"

using debugtest::DebugStage;
using tovrina::system::debug::completion::CompletionList;
using tovrina::system::debug::completion::CompletionListEntry;
using tovrina::system::debug::completion::CompletionListScrollBar;
using Items = std::vector<std::string>;

namespace {

// Drives a completion list through its public calls and through key codes sent to the stage, and
// compares the order of the callbacks it sets off. Showing the list starts it with the empty
// filter, and each new filter rebuilds the items and moves the rows and the highlight. Closing
// drops the filter, which brings the full candidates back and reports a selection before `closed`
// is called. Tests therefore clear `calls` just before the action they check, since the setup
// steps leave entries of their own.
constexpr int ENTER = 13, ESCAPE = 27, UP = 38, DOWN = 40;

// A list of ten rows whose callbacks write what they receive into `calls`.
struct CompletionListTest : DebugStage {
    std::vector<std::string> calls;
    std::shared_ptr<CompletionList> list;

    void SetUp() override {
        DebugStage::SetUp();
        list = place(std::make_shared<CompletionList>(10));
        list->completed = [this](const std::string& s) { calls.push_back("completed " + s); };
        // A missing selection is written as "null", which is how an empty list shows up in the
        // expected sequences.
        list->selectionChanged = [this](const std::optional<std::string>& s) {
            calls.push_back("selection " + s.value_or("null"));
        };
        list->closed = [this] { calls.push_back("closed"); };
    }
    static Items numbered(int n) {
        Items out;
        for (int i = 0; i < n; ++i) out.push_back("i" + std::to_string(i));
        return out;
    }
    std::string row(int i) const { return list->entries[static_cast<size_t>(i)]->label->get_text(); }
    void press(int keyCode, int times = 1) {
        for (int i = 0; i < times; ++i) key(keyCode);
    }
};

}  // namespace

TEST_F(CompletionListTest, FilterKeepsMatchesAndSortsByScoreThenLength) {
    list->show(0, {"beta", "alpha", "_alpha2", "xalpha", "Alphabet"});
    EXPECT_EQ(*list->items, (Items{"beta", "alpha", "_alpha2", "xalpha", "Alphabet"}));  // the empty filter: as given
    list->set_filter(std::string("alpha"));
    // "alpha" scores 2, "_alpha2" 1 and the other two 0, where the shorter "xalpha" goes first.
    // "Alphabet" passes the filter because matching ignores case, but it earns no score because
    // scoring does not.
    EXPECT_EQ(*list->items, (Items{"alpha", "_alpha2", "xalpha", "Alphabet"}));
    EXPECT_EQ(row(0), "alpha");
    // Four matches fill rows 0 to 3, and the rows after them are blanked rather than left with old
    // text.
    EXPECT_EQ(row(4), "");

    struct Score {
        const char* text;
        int score;
    };
    // A plain prefix gives 2, a prefix behind one or more underscores 1, anything else 0. A text
    // made up of underscores alone must end at 0 as well.
    for (auto s : {Score{"position", 2}, Score{"_pos", 1}, Score{"__pos", 1}, Score{"xpos", 0}, Score{"Pos", 0},
                   Score{"___", 0}})
        EXPECT_EQ(CompletionList::startsWithExt(s.text, "pos"), s.score) << s.text;
}

TEST_F(CompletionListTest, ScrollingWithFewerAndMoreItemsThanRows) {
    list->show(0, numbered(3));
    // Five presses on three items stop at the last index, 2, and the rows do not scroll.
    press(DOWN, 5);
    EXPECT_EQ(list->selectedIndex, 2);
    EXPECT_EQ(list->lowerVisibleIndex, 0);
    EXPECT_TRUE(list->entries[2]->selected);

    // Without this close the second `show` would find the empty filter already set and keep the
    // three old items.
    list->close();
    list->show(0, numbered(15));
    press(DOWN, 10);
    // Ten rows hold indexes 0 to 9, so reaching 10 moves the window down by one. The highlighted
    // row is the index less the lower bound: 10 - 1 = 9.
    EXPECT_EQ(list->lowerVisibleIndex, 1);
    EXPECT_EQ(list->upperVisibleIndex, 10);
    EXPECT_EQ(list->selectedIndex, 10);
    EXPECT_EQ(row(0), "i1");
    EXPECT_EQ(row(9), "i10");
    EXPECT_TRUE(list->entries[9]->selected);
    press(UP, 10);
    EXPECT_EQ(list->lowerVisibleIndex, 0);
    EXPECT_EQ(list->upperVisibleIndex, 9);
    EXPECT_EQ(list->selectedIndex, 0);
    EXPECT_EQ(row(0), "i0");
    EXPECT_TRUE(list->entries[0]->selected);
    press(UP);  // the highlight stops at the top
    EXPECT_EQ(list->selectedIndex, 0);
}

TEST_F(CompletionListTest, EnterCompletesWithTheHighlightThenCloses) {
    list->show(0, {"ab", "abc", "x"});
    list->set_filter(std::string("ab"));
    press(DOWN);
    calls.clear();
    press(ENTER);
    // The completion is reported before the close resets anything, so it still carries "abc".
    // Dropping the filter then puts the highlight back on the first candidate, "ab".
    EXPECT_EQ(calls, (Items{"completed abc", "selection ab", "closed"}));
    EXPECT_FALSE(list->get_visible());
    EXPECT_FALSE(list->filter.has_value());
}

TEST_F(CompletionListTest, EscapeClosesAndRestoresEveryCandidate) {
    list->show(0, {"xyz", "abc", "ab"});
    list->set_filter(std::string("ab"));
    calls.clear();
    press(ESCAPE);
    // Escape reports no completion. "xyz" is selected because it heads the restored candidates,
    // although the filter had hidden it.
    EXPECT_EQ(calls, (Items{"selection xyz", "closed"}));
    EXPECT_FALSE(list->get_visible());
    EXPECT_EQ(*list->items, (Items{"xyz", "abc", "ab"}));
    EXPECT_FALSE(list->filter.has_value());

    calls.clear();
    press(DOWN);
    press(ENTER);  // hidden: keys change nothing
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(list->selectedIndex, 0);
}

TEST_F(CompletionListTest, AFilterWithoutMatchesHidesTheList) {
    list->show(0, {"xyz", "abc"});
    list->set_filter(std::string("ab"));
    calls.clear();
    list->set_filter(std::string("qq"));
    // Finding no match closes the list, which briefly restores the candidates and selects "xyz".
    // The requested filter is then put back, leaving no items and a null selection, so `filter`
    // still reads "qq" after the close.
    EXPECT_EQ(calls, (Items{"selection xyz", "closed", "selection null"}));
    EXPECT_FALSE(list->get_visible());
    EXPECT_TRUE(list->items->empty());
    EXPECT_EQ(list->filter, std::optional<std::string>("qq"));
}

// An empty result closes the list and closing changes the filter, which gives an empty result
// again. With no candidates that circle has to be broken by the list itself, so each change may
// report `closed` just once.
TEST_F(CompletionListTest, NoCandidatesEndHiddenAndNeverLoop) {
    list->show(0, {});
    EXPECT_FALSE(list->get_visible());
    EXPECT_EQ(list->filter, std::optional<std::string>(""));
    EXPECT_EQ(calls, (Items{"closed", "selection null", "selection null"}));

    // Each change of the filter closes the list (once) and comes back.
    for (const char* f : {"a", "b", ""}) {
        calls.clear();
        list->set_filter(std::string(f));
        EXPECT_EQ(list->filter, std::optional<std::string>(f));
        EXPECT_FALSE(list->get_visible());
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "closed"), 1) << f;
    }
    list->close();
    EXPECT_FALSE(list->filter.has_value());
}

TEST_F(CompletionListTest, ShowingAgainWithTheEmptyFilterKeepsTheFirstItems) {
    list->show(0, {"a", "b"});
    list->show(0, {"c"});
    // The filter is already empty, so showing again does not rebuild the items. The new candidates
    // are stored all the same, and the next real change of filter draws on them.
    EXPECT_EQ(*list->items, (Items{"a", "b"}));
    list->set_filter(std::string("c"));
    EXPECT_EQ(*list->items, (Items{"c"}));
}

TEST_F(CompletionListTest, RowsBarAndPlacement) {
    ASSERT_EQ(list->entries.size(), 10u);
    EXPECT_EQ(list->entries[3]->get_y(), 60);
    EXPECT_EQ(list->entries[3]->label->get_x(), CompletionListEntry::GUTTER);
    EXPECT_EQ(list->actualHeight, 200);
    EXPECT_EQ(list->scrollBar->get_x(), 150);
    list->setY(300);
    // `setY` takes the place of the bottom edge: 300 - 200 = 100.
    EXPECT_EQ(list->get_y(), 100);
    // Every row shows one of two shared backgrounds; the first row is highlighted.
    EXPECT_EQ(list->entries[0]->background->get_bitmapData(), CompletionListEntry::highlightBitmapData);
    EXPECT_EQ(list->entries[1]->background->get_bitmapData(), list->entries[5]->background->get_bitmapData());
    EXPECT_EQ(CompletionListEntry::normalBitmapData->getPixel32(0, 0), CompletionListEntry::COLOR_NORMAL);

    // 30 items in 10 rows on a 200-pixel bar: the handle is a third of the bar.
    list->show(0, numbered(30));
    press(DOWN, 12);
    auto& handle = *list->scrollBar->handle;
    // The scale is also the handle's height in pixels: 200 * 10 / 30.
    EXPECT_NEAR(handle.get_scaleY(), 200.0 / 3, 1e-9);
    // Each item stands for 200 / 30 pixels of the bar. After twelve presses the window covers 3 to
    // 12, so the handle sits at 3 * 200 / 30 = 20.
    EXPECT_NEAR(handle.get_y(), 20.0 * list->lowerVisibleIndex / 3, 1e-9);
    EXPECT_EQ(list->lowerVisibleIndex, 3);

    // A long label is cut to the row and stays cut for shorter ones.
    auto& entry = *list->entries[0];
    entry.setItem(std::string(60, 'W'));
    EXPECT_EQ(entry.label->get_width(), CompletionListEntry::WIDTH);
    entry.setItem("w");
    EXPECT_EQ(entry.label->get_width(), CompletionListEntry::WIDTH);
}
