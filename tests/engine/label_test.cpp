#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/char_map_label.h"
#include "engine/render/font_cache.h"
#include "engine/render/font_library.h"
#include "engine/render/label.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_utils.h"
#include "tests/support/temp_directory.h"

using namespace engine;

namespace {
// The game's own font is not installed here; labels fall back to the system's Japanese font.
constexpr const char* kGameFont = "fonts/Hiragino Kaku Gothic ProN W6.otf";
}

TEST(Label, ContentSizeFollowsTextWrapOutlineAndSpacing) {
    HeadlessHarness harness;
    harness.runScene(Scene::create());
    Label* label = Label::createWithTTF("おじさん", kGameFont, 28);
    ASSERT_NE(label, nullptr);
    harness.director().getRunningScene()->addChild(label);
    const Size four = label->getContentSize();
    EXPECT_GT(four.width, 4 * 20);
    EXPECT_LT(four.width, 4 * 36);
    EXPECT_GT(four.height, 28);

    label->setString("おじさんおじさん");
    const Size eight = label->getContentSize();
    EXPECT_NEAR(eight.width, 2 * four.width, 4);
    EXPECT_NEAR(eight.height, four.height, 0.5f);

    label->setString("おじさん\nおじさん");
    const Size twoLines = label->getContentSize();
    EXPECT_NEAR(twoLines.width, four.width, 0.5f);
    EXPECT_GT(twoLines.height, 1.8f * four.height);
    label->setLineSpacing(-4);
    EXPECT_NEAR(label->getContentSize().height, twoLines.height - 4, 1);

    // Japanese has no spaces: a wrap width breaks between characters.
    label->setLineSpacing(0);
    label->setString("カツラかぶせてカツラかぶせて");
    label->setDimensions(150, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 150);
    EXPECT_GT(label->getContentSize().height, 2.5f * four.height);

    label->setDimensions(0, 0);
    label->setString("wig");
    const Size plain = label->getContentSize();
    label->enableOutline({0, 0, 0, 255}, 3);
    EXPECT_NEAR(label->getContentSize().width, plain.width + 6, 1);

    // Drawn into its picture once per change, at the next draw, not per frame.
    harness.step(1);
    const int renders = label->getRenderCount();
    harness.step(10);
    EXPECT_EQ(label->getRenderCount(), renders);
    label->setString("katsura");
    label->setTextColor({255, 0, 0, 255});
    label->setFontSize(30);
    harness.step(2);
    EXPECT_EQ(label->getRenderCount(), renders + 1);
}

TEST(Label, NoFontAtAllGivesNothing) {
    // Resources without the game's font, whatever folder an earlier test pointed them at.
    TempDirectory resources;
    FileUtils* files = FileUtils::getInstance();
    const std::string previousRoot = files->getResourceRoot();
    files->setResourceRoot(resources.path());
    FontCache* fonts = FontCache::getInstance();
    fonts->setFallbackFontPath("/nonexistent/font.otf");
    EXPECT_EQ(Label::createWithTTF("x", kGameFont, 20), nullptr);
    EXPECT_EQ(fonts->resolve(kGameFont), "");
    fonts->setFallbackFontPath(FontCache::kDefaultFallback);
    EXPECT_EQ(fonts->resolve(kGameFont), FontCache::kDefaultFallback);
    files->setResourceRoot(previousRoot);
}

TEST(CharMapLabel, GlyphsOfFixedSize) {
    TempDirectory dir;
    SDL_Surface* map = SDL_CreateRGBSurfaceWithFormat(0, 260, 47, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(map, nullptr, 0xffffffff);
    ASSERT_EQ(IMG_SavePNG(map, (dir.path() + "num.png").c_str()), 0);
    SDL_FreeSurface(map);

    HeadlessHarness harness;
    CharMapLabel* label = CharMapLabel::create("12", dir.path() + "num.png", 26, 47, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(52, 47));
    label->setString("30");
    label->setString("130");
    EXPECT_EQ(label->getContentSize(), Size(78, 47));
    // Without its picture the label keeps its text and size and draws nothing.
    CharMapLabel* blank = CharMapLabel::create("12", dir.path() + "missing.png", 26, 47, '0');
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getContentSize(), Size(52, 47));
    EXPECT_EQ(CharMapLabel::create("1", dir.path() + "num.png", 0, 47, '0'), nullptr);
}

// The breaks are measured in design units: a tall and a short screen draw the same lines.
TEST(Label, WrapsTheSameOnEveryScreen) {
    const std::string text =
        "ステージをクリアするとポイントがもらえるよ。ポイントをためると、新しいおじさん（コスチューム）が"
        "手に入る！「コレクション」でプロフィールを見てみよう。";
    std::vector<std::vector<std::string>> linesPerScreen;
    for (const Size screen : {Size(1080, 1920), Size(640, 960)}) {
        HeadlessHarness::Options options;
        options.screen = screen;
        HeadlessHarness harness(options);
        harness.runScene(Scene::create());
        Label* label = Label::createWithTTF(text, kGameFont, 26, Size(430, 0));
        ASSERT_NE(label, nullptr);
        linesPerScreen.push_back(label->getLines());
        EXPECT_FLOAT_EQ(label->getContentSize().width, 430);
    }
    EXPECT_EQ(linesPerScreen[0], linesPerScreen[1]);
    ASSERT_GT(linesPerScreen[0].size(), 3u);
    for (const std::string& line : linesPerScreen[0])
        for (const char* noStart : {"。", "、", "！", "」", "）"}) EXPECT_NE(line.rfind(noStart, 0), 0u) << line;
}

// A label kept off the scenes (as the notice over every scene is) asks for its font again when
// its text changes after a scene change closed the sizes nobody used.
TEST(Label, RedrawsItsTextAfterASceneChangeClosedItsFont) {
    HeadlessHarness harness;
    harness.runScene(Scene::create());
    RefPtr<Label> kept = Label::createWithTTF("おじさん", kGameFont, 28);
    ASSERT_TRUE(kept);
    const Size before = kept->getContentSize();
    harness.step();
    harness.runScene(Scene::create());
    harness.step();
    kept->setString("おじさんおじさん");
    EXPECT_NEAR(kept->getContentSize().width, 2 * before.width, 4);
    EXPECT_NEAR(kept->getContentSize().height, before.height, 0.5f);
}

// Fitting a text tries size after size with the one font kept for measuring; each size must
// measure exactly as that size opened on its own would (metrics and the width of real texts:
// the rate dialog's longest line, a profile line, a mixed one with Latin letters and digits).
TEST(FontCache, MeasuresAtAnySizeExactlyAsThatSizeOpenedOnItsOwn) {
    HeadlessHarness harness;
    harness.runScene(Scene::create());
    FontCache* fonts = FontCache::getInstance();
    fonts->removeUnusedFonts(UINT64_MAX);
    const std::string texts[] = {
        "気に入っていただけたのであれば、",
        "趣味：カツラ集め（週末はフリマめぐり）",
        "Stage 12 — 3,480 pts！",
    };
    struct Measure {
        int lineSkip, height, widths[3];
        bool operator==(const Measure&) const = default;
    };
    auto measure = [&texts](TTF_Font* font) {
        const FontLibrary* library = fontLibrary();
        Measure m{library->lineSkip(font), library->height(font), {}};
        for (int i = 0; i < 3; ++i) library->measureText(font, texts[i].c_str(), &m.widths[i], nullptr);
        return m;
    };
    // Down from a layout size through screen sizes, and back up between them: the font kept for
    // measuring changes size every time (each size is opened after it was measured).
    std::vector<int> sizes;
    for (int size = 120; size >= 16; size -= 7) sizes.push_back(size);
    for (int size = 17; size <= 60; size += 3)
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    for (int size : sizes) {
        TTF_Font* measuring = fonts->getForMeasuring(kGameFont, size);
        ASSERT_NE(measuring, nullptr) << size;
        const Measure kept = measure(measuring);
        TTF_Font* own = fonts->get(kGameFont, size, 0);
        ASSERT_NE(own, nullptr) << size;
        EXPECT_EQ(kept, measure(own)) << "size " << size;
        EXPECT_EQ(fonts->getForMeasuring(kGameFont, size), own) << "an open size is used as it is";
    }
    fonts->removeUnusedFonts(UINT64_MAX);
}
