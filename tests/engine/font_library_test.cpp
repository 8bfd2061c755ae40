#include "engine/render/font_library.h"

#include <gtest/gtest.h>

#include "engine/app/headless_harness.h"
#include "engine/render/font_cache.h"
#include "engine/render/label.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/alone_in_a_new_process.h"

using namespace engine;

// The font renderer, with the libraries it brings, is mapped only when text is first measured:
// a run that draws only pictures never maps it. Once loaded it stays, so the case runs alone
// when an earlier case of this process has drawn text.
TEST(FontLibrary, ItIsLoadedWhenTheFirstTextIsMeasuredAndNotBefore) {
    if (isMapped(kFontLibraryName)) {
        EXPECT_TRUE(passesAloneInANewProcess());
        return;
    }
    HeadlessHarness harness({.screen = Size(64, 96)});
    auto* scene = Scene::create();
    scene->addChild(LayerColor::create({10, 20, 30, 255}));
    harness.runScene(scene);
    harness.step();
    EXPECT_FALSE(isMapped(kFontLibraryName)) << "a frame without text";
    Label* label = Label::createWithTTF("Stage 1", FontCache::kDefaultFallback, 24);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_TRUE(isMapped(kFontLibraryName));
    EXPECT_NE(fontLibrary(), nullptr);
}

// Loaded in the background, the library is the one the first text then finds, loaded once.
TEST(FontLibrary, ABackgroundLoadIsWhatTheFirstTextUses) {
    if (isMapped(kFontLibraryName)) {
        EXPECT_TRUE(passesAloneInANewProcess());
        return;
    }
    loadFontLibraryInBackground();
    const FontLibrary* library = fontLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(isMapped(kFontLibraryName));
    loadFontLibraryInBackground();
    EXPECT_EQ(fontLibrary(), library);
}
