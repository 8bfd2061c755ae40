// The ojisan: which outfit a play shows, the blink loop, and the smile that ends it.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/render/texture_cache.h"
#include "objects/Ojisan.h"
#include "tests/support/stage_fixture.h"

namespace {

class OjisanTest : public StageFixture {
protected:
    static bool shows(const Ojisan& ojisan, const char* picture) {
        // Compares texture pointers, which relies on addImage returning the cached texture for a
        // picture that is already loaded.
        return ojisan.getTexture() == engine::TextureCache::getInstance()->addImage(picture);
    }
};

TEST_F(OjisanTest, OutfitIsDrawnEvenlyAmongTheCharactersUnlockedOnes) {
    struct Case {
        int character;
        int unlockedUpTo;  // outfits 0..unlockedUpTo unlocked
        std::set<int> shown;
    };
    // Outfits 0 to 3 unlocked give character 0 only 0 and 2, since 1 and 3 belong to character 1.
    // Character 7 has no outfit of its own here and gets outfit 0.
    const Case cases[] = {
        {0, 0, {0}},
        {0, 3, {0, 2}},
        {2, 4, {4}},
        {1, 9, {1, 3, 6}},
        {7, 9, {0}},
    };
    Game& game = *Game::getInstance();
    // A fixed seed repeats the same draws in every run, so the tolerance below cannot fail by
    // chance.
    Game::seedRandom(12345);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " up to " << c.unlockedUpTo);
        for (int i = 0; i < OJISAN_OUTFIT_COUNT; ++i) game.outfitUnlocked[i] = i <= c.unlockedUpTo;
        std::map<int, int> seen;
        const int draws = 600;
        for (int i = 0; i < draws; ++i) ++seen[drawOutfit(c.character)];
        std::set<int> outfits;
        for (const auto& [outfit, count] : seen) {
            outfits.insert(outfit);
            // Of 600 draws, three outfits should get 200 each and two 300 each, give or take 60.
            EXPECT_NEAR(count, draws / static_cast<int>(c.shown.size()), draws / 10) << "outfit " << outfit;
        }
        EXPECT_EQ(outfits, c.shown);
    }
}

TEST_F(OjisanTest, TheSameSeedDrawsTheSameOutfits) {
    Game& game = *Game::getInstance();
    for (int i = 0; i < OJISAN_OUTFIT_COUNT; ++i) game.outfitUnlocked[i] = true;
    const auto draws = [](long seed) {
        Game::seedRandom(seed);
        std::vector<int> outfits;
        for (int i = 0; i < 20; ++i) outfits.push_back(drawOutfit(1));
        return outfits;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
}

TEST_F(OjisanTest, BlinksAtTheEndOfEachCycleUntilHeSmiles) {
    Game& game = *Game::getInstance();
    game.outfitUnlocked[2] = true;
    game.outfitUnlocked[1] = true;
    Ojisan* drawn = nullptr;
    play([&](TestStage& s) { drawn = s.ojisan; });
    Ojisan& ojisan = *drawn;
    // Built from the outfit that was really drawn, so the test holds whichever one it is.
    const std::string face = "Game/chara_0" + std::to_string(ojisan.outfit) + "_0";
    EXPECT_EQ(ojisan.getTag(), 0);
    EXPECT_FALSE(ojisan.getPhysicsBody()->isDynamic());
    EXPECT_TRUE(shows(ojisan, (face + "0.png").c_str()));

    // Eight open-eyed frames of 0.2 s, then one blink of 0.2 s, over and over.
    for (int cycle = 0; cycle < 2; ++cycle) {
        // A cycle lasts 108 frames: 96 with open eyes and 12 for the blink. Frame 95 is just
        // before the blink and frame 97 just inside it; 11 more steps end the cycle, so the second
        // one is checked at the same points.
        harness.step(95);
        EXPECT_TRUE(shows(ojisan, (face + "0.png").c_str())) << cycle;
        harness.step(2);
        EXPECT_TRUE(shows(ojisan, (face + "1.png").c_str())) << cycle;
        harness.step(11);
    }

    ojisan.smile();
    // 240 frames are four seconds, longer than two blink cycles, so a blink loop that went on
    // would run during the smile.
    for (int frame = 0; frame < 240; frame += 20) {
        harness.step(20);
        ASSERT_TRUE(shows(ojisan, (face + "2.png").c_str())) << frame;
    }
}

}  // namespace
