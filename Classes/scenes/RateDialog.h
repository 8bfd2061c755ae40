#pragma once
// The dialog that asks a player who has come a fair way to rate the app: offered once, over
// the success panel of a win that brings the cleared stages to five, if it was never shown.
// Its rate button opens the store page; coming back from there earns the rating reward (three
// points, granted by the stage's result frames). The stage scene owns one; the success buttons
// stay without touch from the panel's start until the dialog has been answered.
#include <string>
#include <vector>

namespace engine {
class Button;
class Layer;
class Node;
class Widget;
}  // namespace engine

class Game;
class ResultPanels;

class RateDialog {
public:
    // Five stages cleared: far enough to know the game, early enough to still be playing it.
    static constexpr int CLEARED_STAGES_BEFORE_ASKING = 5;
    static constexpr int Z_ORDER = 10000;

    RateDialog(engine::Layer& scene, engine::Node& gameLayer, engine::Node& hudNode, ResultPanels& panels);

    // Whether a win with this progress should end with the dialog.
    static bool isDue(const Game& game);

    // The dialog's pictures, loaded while the stage is built so that the frame it is set up in
    // reads no files.
    static std::vector<std::string> picturesToPreload();
    void setupRateNode();
    void showRateNode();
    void hideRateNode(bool enableButtons);
    void rateBtnCallback(engine::Widget* sender);
    void cancelRateBtnCallback(engine::Widget* sender);

private:
    friend class GameSceneView;

    engine::Layer& scene;
    engine::Node& gameLayer;
    engine::Node& hudNode;
    ResultPanels& panels;

    // Children of the scene's tree, not owned.
    engine::Node* rateNode = nullptr;
    engine::Button* rateButton = nullptr;
};
