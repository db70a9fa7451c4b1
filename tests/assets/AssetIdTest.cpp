/*
 * Checks, row by row from a table, how AssetId cuts an id into library, folder and file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/AssetId.h"

using platform::assets::AssetId;

namespace {

TEST(AssetId, SplitsLibraryFoldersAndFileName) {
    struct Case {
        std::string id, library, folder, fileName;
    };
    // In each row folder plus fileName gives the id back, and library is the beginning of folder:
    // "ui:sheets/far.png" is "ui:sheets/" and "far.png", with library "ui:".
    const Case cases[] = {
        {"far.png", "", "", "far.png"},
        {"assets/maps/tiles.png", "", "assets/maps/", "tiles.png"},
        {"ui:far.png", "ui:", "ui:", "far.png"},
        {"ui:sheets/far.png", "ui:", "ui:sheets/", "far.png"},
        {"..\\gfx\\far.png", "", "..\\gfx\\", "far.png"},
        {":far.png", ":", ":", "far.png"},         // the default library, named empty
        {"maps/a:b.png", "", "maps/", "a:b.png"},  // a colon after a folder names no library
        {"assets/maps/", "", "assets/maps/", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // Names the id in a failure, since the rows share the expectations below.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AssetId::library(c.id), c.library);
        EXPECT_EQ(AssetId::folder(c.id), c.folder);
        EXPECT_EQ(AssetId::fileName(c.id), c.fileName);
    }
}

}  // namespace
