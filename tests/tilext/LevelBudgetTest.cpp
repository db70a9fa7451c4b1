#include <gtest/gtest.h>

#include <string>

#include "runtime/Error.h"
#include "tessik/LevelBudget.h"

using tessik::LevelBudget;

namespace {

// The budget holds up to its limit exactly; a charge past it is refused, names its part and what
// each part holds, and charges nothing. A check for what is held a while charges nothing either.
TEST(LevelBudget, HoldsUpToItsLimitAndRefusesPastIt) {
    LevelBudget budget;
    budget.charge(LevelBudget::Part::Cells, 100 << 20);
    budget.charge(LevelBudget::Part::TileObjects, LevelBudget::LIMIT - (100 << 20) - 1);
    budget.check(LevelBudget::Part::SheetPixels, 1);
    EXPECT_EQ(budget.total(), LevelBudget::LIMIT - 1);
    try {
        budget.charge(LevelBudget::Part::SheetPixels, 2);
        FAIL() << "a charge past the limit";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Level takes more than 512 MiB: its sheet pixels would bring it to 512.0 MiB (cells 100.0 MiB, tile "
                  "objects 412.0 MiB)");
    }
    EXPECT_EQ(budget.of(LevelBudget::Part::SheetPixels), 0);
    budget.charge(LevelBudget::Part::SheetPixels, 1);
    EXPECT_EQ(budget.total(), LevelBudget::LIMIT);
    EXPECT_THROW(budget.check(LevelBudget::Part::Drawing, 1), runtime::Error);
    // A charge too large to add up is refused as well.
    LevelBudget fresh;
    EXPECT_THROW(fresh.charge(LevelBudget::Part::Drawing, INT64_MAX), runtime::Error);
    EXPECT_EQ(fresh.total(), 0);
}

}  // namespace
