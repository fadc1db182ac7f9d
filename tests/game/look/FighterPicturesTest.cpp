// The fighter pictures are drawn from the rigs: the checked-in ones must be what the rigs draw now.
#include <gtest/gtest.h>

#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/fighter/look/FighterPictures.h"

using namespace vaeloria;

TEST(FighterPicturesTest, TheShippedPicturesMatchTheRigs) {
    engine::Engine engine;
    std::vector<PictureFile> files = ComposeAllFighterPictures();
    ASSERT_GE(files.size(), 2u * 19) << "a bust and a full picture of every form";
    std::set<std::string> busts;
    for (const PictureFile& f : files) {
        SCOPED_TRACE(f.path);
        ASSERT_TRUE(engine::AssetStore::Exists(f.path)) << "run ./dev build (vaeloria --portraits)";
        EXPECT_TRUE(*engine::AssetStore::ReadText(f.path) == f.svg)
            << "the picture no longer matches its rig: run ./dev build (vaeloria --portraits) and commit";
        if (f.path.find("/full/") == std::string::npos) busts.insert(f.svg);
    }
    EXPECT_EQ(busts.size(), files.size() / 2) << "no two forms share a portrait";
}

TEST(FighterPicturesTest, APortraitCarriesTheFightersOwnPartsAndColours) {
    engine::Engine engine;
    FighterPictures lyra = ComposeFighterPictures("lyra");
    ASSERT_FALSE(lyra.bust.empty());
    // Her hair as it is in battle (the hair sprite's own lit orange), and her face's lit tone; the bust's
    // glow is her power colour (#ffd27a).
    for (const char* colour : {"#f6b64a", "#f7d8bf", "#ffd27a"}) {
        EXPECT_NE(lyra.bust.find(colour), std::string::npos) << colour;
        if (std::string(colour) != "#ffd27a") {
            EXPECT_NE(lyra.full.find(colour), std::string::npos) << colour;
        }
    }
    engine::LogCapture log;
    FighterPictures missing = ComposeFighterPictures("no_such_fighter");
    EXPECT_TRUE(missing.bust.empty() && missing.full.empty());
}
