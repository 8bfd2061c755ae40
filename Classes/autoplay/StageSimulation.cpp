/*
 * Runs a stage without rendering, one step per frame, and reports either how the given touches
 * fared or how the stage is laid out. Both entry points build a StagePlay, which sets the game
 * state, makes the scene and fades it in, and then read the stage through a GameSceneView. The
 * game state and director are shared by the whole process, so one StagePlay must end before the
 * next begins.
 */
#include "autoplay/StageSimulation.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "autoplay/DragPlan.h"
#include "engine/app/headless_harness.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/input_replayer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "objects/Hair.h"
#include "objects/Ojisan.h"
#include "scenes/GameScene.h"
#include "scenes/GameSceneView.h"
#include "scenes/MenuParts.h"
#include "stages/StageFactory.h"

using engine::RecordedTouch;
using engine::Vec2;

namespace {

// Below the head by this much the wig can only fall on: the play is lost.
constexpr float HOPELESS_BELOW_HEAD = 150;

bool isPlaying(const GameSceneView& stage) { return stage.isGameStarted() && !stage.isGameOver(); }
// Decided while the wig is still on the field: it was held on the head, the win follows.
bool isCaught(const GameSceneView& stage) {
    return stage.isGameOver() && stage.hair()->getPosition().y >= GameScene::LOSS_Y;
}

void prepareGame(const StageSetup& setup) {
    Game* game = Game::getInstance();
    // Each simulation may run on another screen than the last.
    Game::updateScreenMetrics();
    game->currentStage = setup.stage;
    game->currentCharacter = setup.character;
    game->gameTutorDone = true;
}

// A logic-only director with the stage scene running, the touches playing into it.
class StagePlay {
public:
    StagePlay(const StageSetup& setup, std::vector<RecordedTouch> touches)
        : harness_({.screen = setup.screen, .policy = setup.policy, .render = false}),
          replayer_(std::move(touches)) {
        // The state must be set before the scene is made, because Ojisan::setup reads
        // currentCharacter while it builds the body.
        prepareGame(setup);
        engine::Scene* scene = StageFactory::createScene(setup.stage);
        stage_ = dynamic_cast<const GameScene*>(scene->getChildren().front());
        replayer_.follow(scene);
        harness_.director().getEventDispatcher()->setTouchFilter(&replayer_);
        // The loading scene's way in: a fade, the stage entered halfway through it.
        harness_.runScene(engine::Scene::create());
        // Steps taken until the scene is running are not counted, so a caller's frame 0 is the
        // first step after the stage's entry.
        replaceSceneWithFade(scene, MENU_FADE_SECONDS);
        while (!scene->isRunning()) harness_.step();
    }
    // Clears the dispatcher's pointer before replayer_ is destroyed; harness_ is declared first
    // and so outlives the replayer.
    ~StagePlay() { harness_.director().getEventDispatcher()->setTouchFilter(nullptr); }

    GameSceneView stage() const { return GameSceneView(*stage_); }
    void step() { harness_.step(); }

private:
    engine::HeadlessHarness harness_;
    engine::InputReplayer replayer_;
    const GameScene* stage_ = nullptr;
};

// With an ojisan 400 high and a wig 120 high this gives 200 + 30 = 230 above his position.
float headHeightOf(const GameSceneView& stage) {
    return stage.ojisan()->getContentSize().height / 2 + stage.hair()->getContentSize().height / 4;
}

}  // namespace

PlayOutcome playStage(const StageSetup& setup, const std::vector<RecordedTouch>& touches,
                      int maxFrames) {
    StagePlay play(setup, touches);
    const GameSceneView stage = play.stage();
    const float headHeight = headHeightOf(stage);
    PlayOutcome outcome;
    int onHead = 0;
    for (int frame = 0; frame < maxFrames; ++frame) {
        play.step();
        outcome.frame = frame;
        const Vec2 wig = stage.hair()->getPosition();
        const Vec2 head = stage.ojisan()->getPosition() + Vec2(0, headHeight);
        if (isPlaying(stage)) {
            // A frame off the head resets the run: on, on, off, on counts 1, 2, 0, 1, and
            // longestOnHead stays 2.
            onHead = stage.isHairOnHead() ? onHead + 1 : 0;
            outcome.longestOnHead = std::max(outcome.longestOnHead, onHead);
            outcome.closestToHead =
                std::min(outcome.closestToHead, std::hypot(wig.x - head.x, wig.y - head.y));
        }
        if (stage.isGameOver()) {
            outcome.decided = true;
            outcome.won = isCaught(stage);
            break;
        }
        // Ends a lost play early with won left false: for a head at y 500 the wig must be below
        // 350, while exactly 350 plays on.
        if (isPlaying(stage) && wig.y < head.y - HOPELESS_BELOW_HEAD) {
            outcome.decided = true;
            break;
        }
    }
    return outcome;
}

StageLayout surveyStage(const StageSetup& setup, int maxFrames) {
    StageLayout layout;
    float park = 0;
    {
        // This first play only reads the starting layout; the inner block ends it before the
        // second play is built.
        StagePlay look(setup, {});
        const GameSceneView stage = look.stage();
        layout.ojisanStart = stage.ojisan()->getPosition();
        layout.headHeight = headHeightOf(stage);
        layout.visibleWidth = Game::SCREEN_SIZE.x;
        // The far end of his area, away from where the wig starts.
        const bool wigOnLeft = stage.hair()->getPosition().x < layout.visibleWidth / 2;
        // With a visible width of 1080, a wig starting at x 300 is left of 540, so he parks at
        // moveAreaMaxX().
        park = wigOnLeft ? stage.moveAreaMaxX() : stage.moveAreaMinX();
    }
    const DragPlan away{{{FIRST_MOVE_FRAME, park}}};
    StagePlay play(setup, dragTouches(away, layout.ojisanStart, maxFrames));
    const GameSceneView stage = play.stage();
    for (int frame = 0; frame < maxFrames; ++frame) {
        play.step();
        const Vec2 wig = stage.hair()->getPosition();
        layout.freeFallPath.push_back(wig);
        // The first point below LOSS_Y is kept as the last entry; if the wig never gets there, the
        // path holds maxFrames points.
        if (wig.y < GameScene::LOSS_Y) break;
    }
    return layout;
}
