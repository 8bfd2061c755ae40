#pragma once
// The two one-time tutorials of stage 1: how to move the ojisan and catch the wig, before the
// first play; and what the small ojisans are for, over the first success panel. Each is a step
// counter advanced by timed calls and by taps; its last step saves its flag so it never runs
// again. The stage scene owns them and decides when they run.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine

class Hair;
class ResultPanels;

class StageTutorials {
public:
    // The tutorials draw on `scene`. The game tutorial drops and holds `hair`, frees
    // `menuButton` and calls `startPlay` when it ends; the result tutorial frees the success
    // panel's buttons when it ends.
    StageTutorials(engine::Layer& scene, Hair* hair, engine::Button* menuButton, ResultPanels& panels,
                   std::function<void()> startPlay);

    void prepareGameTutorial();
    void nextGameTutorial();
    // The frame's only play rule while the game tutorial runs: the falling wig is held in view.
    void holdFallingHair();
    // A touch began while the game tutorial runs; it moves the tutorial on when it waits for one.
    void gameTutorialTapped();
    void tapFlash(engine::Sprite* sprite);
    // The result tutorial's pictures, loaded while the stage is built so that the frame it
    // opens in reads no files.
    static std::vector<std::string> resultTutorialPicturesToPreload();
    void prepareResultTutorial();
    void nextResultTutorial();
    // A touch began over a result panel; it moves the result tutorial on when it waits for one.
    void resultTutorialTapped();

private:
    friend class GameSceneView;

    void showTapHintAfter(engine::Sprite* hint, float seconds);

    engine::Layer& scene;
    Hair* hair;
    engine::Button* menuButton;
    ResultPanels& panels;
    std::function<void()> startPlay;

    // Children of the scene's tree, not owned.
    int gameTutorStep = 0;
    engine::Sprite* tutorBg1Sprite = nullptr;
    engine::Sprite* tutorBg2Sprite = nullptr;
    engine::Sprite* tutorLeftArrowSprite = nullptr;
    engine::Sprite* tutorRightArrowSprite = nullptr;
    engine::Label* tutorMoveLabel = nullptr;
    engine::Label* tutorWigLabel = nullptr;
    engine::Label* tutorCatchLabel = nullptr;
    engine::Sprite* tutorTapSprite = nullptr;
    int resultTutorStep = 0;
    engine::Sprite* resultTutorBgSprite = nullptr;
    engine::Label* resultTutorLabel = nullptr;
    engine::Sprite* resultTutorTapSprite = nullptr;
};
