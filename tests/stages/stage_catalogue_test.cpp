// The thirty layouts as built: each stage's gravity, wig start, ojisan area and the kinds of
// object it places, against the resolved numbers of the layout table; and the four stages
// whose rules run every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "objects/DisappearBlock.h"
#include "objects/FakeHair.h"
#include "objects/Hair.h"
#include "objects/Ojisan.h"
#include "objects/RotateBlock.h"
#include "objects/StillBlock.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneView.h"
#include "stages/StageFactory.h"
#include "tests/support/game_fixture.h"

using engine::Vec2;

namespace {

// One expected stage. Heights are offsets from the top of the screen with y growing upwards, so
// -250 is 250 below the top edge and stage 1's 100 is above it.
struct Layout {
    int stage;
    Vec2 wig;  // from (cx, top)
    float wigRotation;
    int still, rotating, disappearing, decoys;
    // Rows that stop after the decoy count take these defaults. Stage 13 gives its own: the ojisan
    // stands 1000 below the top and may move between 1060 and 950 below it.
    float ojisanY = -880, minY = -1060, maxY = -850;  // from top
};

// Stage 8, for example, has its wig 160 left of centre and 175 below the top, turned by 10, with
// two still blocks and nothing else.
const Layout LAYOUTS[] = {
    {1, {-10, 100}, 0, 0, 0, 0, 0},      {2, {-260, -250}, 5, 1, 0, 0, 0},
    {3, {300, -250}, -5, 1, 0, 0, 0},    {4, {-260, -255}, 15, 1, 0, 0, 0},
    {5, {260, -255}, -15, 1, 0, 0, 0},   {6, {-260, -250}, 30, 1, 0, 0, 0},
    {7, {260, -250}, -30, 1, 0, 0, 0},   {8, {-160, -175}, 10, 2, 0, 0, 0},
    {9, {180, -125}, -20, 2, 0, 0, 0},   {10, {-160, -105}, 20, 3, 0, 0, 0},
    {11, {-110, -50}, 0, 0, 1, 0, 0},    {12, {-70, -20}, 25, 0, 1, 0, 0},
    {13, {210, -100}, 0, 1, 1, 0, 0, -1000, -1060, -950},
    {14, {200, -100}, 0, 1, 1, 0, 0, -1000, -1060, -950},
    {15, {250, -50}, 0, 1, 1, 0, 0},     {16, {180, 0}, 0, 2, 1, 0, 0},
    {17, {-200, -385}, 0, 2, 1, 0, 0},
    {18, {-40, -80}, 20, 2, 2, 0, 0, -1030, -1060, -1000},
    {19, {200, 0}, 0, 2, 2, 0, 0, -1000, -1060, -960},
    {20, {0, -150}, 0, 2, 2, 0, 0},      {21, {30, -150}, -10, 0, 0, 0, 4},
    {22, {300, -240}, -10, 2, 0, 0, 1},  {23, {-10, -245}, 0, 0, 1, 0, 1},
    {24, {30, -420}, 0, 2, 1, 0, 1},     {25, {-100, 50}, 0, 0, 3, 0, 3},
    {26, {0, -100}, 0, 4, 0, 1, 3},      {27, {300, -120}, -20, 1, 0, 1, 0},
    {28, {290, -150}, 0, 0, 1, 1, 0},    {29, {-200, -170}, 10, 2, 0, 1, 0},
    {30, {240, -90}, -10, 0, 1, 2, 0},
};

// Looks at direct children only and keeps their order, which the spin test relies on to pair
// blocks with rates. Objects of classes derived from T are found too.
template <typename T>
std::vector<T*> childrenOf(const engine::Node* parent) {
    std::vector<T*> found;
    for (engine::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    return found;
}

template <typename T>
int countOf(const engine::Node* parent) {
    return static_cast<int>(childrenOf<T>(parent).size());
}

class StageCatalogue : public GameFixture {
protected:
    StageCatalogue() : GameFixture({.screen = {1080, 1920}, .render = false}) {}

    // The base goes first: it clears the configuration and installs the silent audio engine and a
    // fresh store before the game's init runs.
    void SetUp() override {
        GameFixture::SetUp();
        Game::getInstance()->init();
        Game::getInstance()->gameTutorDone = true;
    }

    // Makes the stage current, builds it and runs it. The scene is used without a null check, so
    // the number must be one the factory knows; the result is null if the scene's first child is
    // not a GameScene.
    GameScene* open(int stage) {
        Game::getInstance()->currentStage = stage;
        scene = StageFactory::createScene(stage);
        auto* layer = dynamic_cast<GameScene*>(scene->getChildren().front());
        harness.runScene(scene);
        return layer;
    }

    // The scene opened last; each open() replaces it.
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(StageCatalogue, EveryStageIsBuiltAsItsRowSays) {
    const float cx = Game::SCREEN_CENTER.x, top = Game::SCREEN_SIZE.y;
    for (const Layout& row : LAYOUTS) {
        SCOPED_TRACE("stage " + std::to_string(row.stage));
        GameScene* stage = open(row.stage);
        ASSERT_NE(stage, nullptr);
        const GameSceneView view(*stage);
        char name[16];
        // Three digits with leading zeros: stage 7 is journalled as Stage007.
        std::snprintf(name, sizeof name, "Stage%03d", row.stage);
        EXPECT_EQ(scene->getJournalName(), name);
        // Stage 1 alone falls at half the gravity of the others.
        EXPECT_EQ(scene->getPhysicsWorld()->getGravity(), Vec2(0, row.stage == 1 ? -490 : -980));

        const Vec2 wig = view.hair()->getPosition();
        EXPECT_NEAR(wig.x, cx + row.wig.x, 1e-3);
        EXPECT_NEAR(wig.y, top + row.wig.y, 1e-3);
        EXPECT_EQ(view.hair()->getRotation(), row.wigRotation);
        EXPECT_NEAR(view.ojisan()->getPosition().y, top + row.ojisanY, 1e-3);
        EXPECT_EQ(view.ojisan()->getPosition().x, cx);
        EXPECT_NEAR(view.moveAreaMinY(), top + row.minY, 1e-3);
        EXPECT_NEAR(view.moveAreaMaxY(), top + row.maxY, 1e-3);
        // The sideways range is the same in every stage: 300 beyond each edge of the screen.
        EXPECT_EQ(view.moveAreaMinX(), -300);
        EXPECT_EQ(view.moveAreaMaxX(), Game::SCREEN_SIZE.x + 300);

        const engine::Node* field = view.gameLayer();
        EXPECT_EQ(countOf<StillBlock>(field), row.still);
        EXPECT_EQ(countOf<RotateBlock>(field), row.rotating);
        EXPECT_EQ(countOf<DisappearBlock>(field), row.disappearing);
        // Decoys hang either in the field or directly on the stage layer, as stage 21's four do,
        // so both places are counted.
        EXPECT_EQ(countOf<FakeHair>(field) + countOf<FakeHair>(stage), row.decoys);
    }
}

TEST_F(StageCatalogue, DecoysOfStage21AreAboveTheWholeFieldOthersAtTheWigsDepth) {
    GameScene* stage21 = open(21);
    const engine::Node* field21 = GameSceneView(*stage21).gameLayer();
    EXPECT_EQ(countOf<FakeHair>(field21), 0);
    // That there are four of them is checked by stage 21's row in the table.
    for (FakeHair* decoy : childrenOf<FakeHair>(stage21)) EXPECT_EQ(decoy->getLocalZOrder(), 2010);
    EXPECT_GT(2010, field21->getLocalZOrder());

    const auto decoys = childrenOf<FakeHair>(GameSceneView(*open(22)).gameLayer());
    ASSERT_EQ(decoys.size(), 1u);
    EXPECT_EQ(decoys[0]->getLocalZOrder(), 2010);
    EXPECT_FLOAT_EQ(decoys[0]->getPhysicsBody()->getAngularVelocityLimit(), 0.3f);
}

TEST_F(StageCatalogue, Stage17BarHangsStillForTwoSecondsThenSwings) {
    const GameSceneView stage(*open(17));
    RotateBlock* swing = childrenOf<RotateBlock>(stage.gameLayer()).front();
    engine::PhysicsBody* bar = swing->blockSprite->getPhysicsBody();
    // The node's rotation is in degrees and the body's angle in radians with the opposite sign, so
    // 80 here is about -1.396 below.
    EXPECT_EQ(swing->getRotation(), 80);
    // At 60 steps a second the bar is let go around step 120: 119 steps stay just short of it, and
    // two more go just past it.
    harness.step(119);
    EXPECT_FALSE(bar->isGravityEnabled());
    EXPECT_NEAR(bar->getAngle(), -80 * M_PI / 180, 1e-4);
    harness.step(2);
    EXPECT_TRUE(bar->isGravityEnabled());
    harness.step(30);
    // 0.05 radians is about 3 degrees, well beyond the 1e-4 allowed while the bar hangs still.
    EXPECT_GT(std::abs(bar->getAngle() + 80 * M_PI / 180), 0.05);
}

TEST_F(StageCatalogue, SpinningBarsKeepTheirRateWhateverLandsOnThem) {
    struct Spin {
        int stage;
        // In radians a second, the sign giving the direction; a block with rate 0 is not checked
        // for turning.
        std::vector<float> rates;  // per rotating block, in the order added
    };
    for (const Spin& spin : {Spin{19, {5, 0}}, Spin{20, {5, -5}}, Spin{25, {3, -3, 3}}}) {
        SCOPED_TRACE("stage " + std::to_string(spin.stage));
        const GameSceneView stage(*open(spin.stage));
        const auto blocks = childrenOf<RotateBlock>(stage.gameLayer());
        // Stops here on a mismatch, since the loop below indexes both lists together.
        ASSERT_EQ(blocks.size(), spin.rates.size());
        // Bars need not start at angle 0, so the turn is measured from where each one stood.
        std::vector<double> before;
        for (RotateBlock* b : blocks) before.push_back(b->blockSprite->getPhysicsBody()->getAngle());
        // Three seconds: the wig is released after one and falls onto the bars.
        harness.step(180);
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (spin.rates[i] == 0) continue;
            const double turned = blocks[i]->blockSprite->getPhysicsBody()->getAngle() - before[i];
            // A rate of 5 must give 15 radians in three seconds, within 5 percent, or 0.75. That
            // is more than two full turns, so the body's angle has to keep counting rather than
            // wrap.
            EXPECT_NEAR(turned, spin.rates[i] * 3.0, 0.05 * std::abs(spin.rates[i] * 3.0)) << i;
        }
    }
}

// Stages are numbered from 1, so 0 and one past the count are the nearest numbers outside.
TEST_F(StageCatalogue, NumbersOutsideTheListHaveNoStage) {
    EXPECT_EQ(StageFactory::createScene(0), nullptr);
    EXPECT_EQ(StageFactory::createScene(StageFactory::STAGE_COUNT + 1), nullptr);
}
