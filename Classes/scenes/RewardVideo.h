#pragma once
// The reward video offered by the success panel's add button: a dialog that explains it, the
// video itself (played by the platform), and the stage scene's answers to the platform's three
// video events. A video watched to its end credits one more point a second after it closes.
// The stage scene owns one; the dialog is built at the first press and then only shown and
// hidden.
namespace engine {
class Button;
class Layer;
class Node;
class Widget;
}  // namespace engine

class ResultPanels;
class StageRewards;

class RewardVideo {
public:
    RewardVideo(engine::Layer& scene, ResultPanels& panels, StageRewards& rewards);

    void addBtnCallback(engine::Widget* sender);
    void playVideoBtnCallback(engine::Widget* sender);
    void cancelVideoBtnCallback(engine::Widget* sender);
    void setupVideoNode();
    void showVideoNode();
    void hideVideoNode(bool enableButtons);

    void adsVideoStarted();
    void adsVideoReward();
    void adsVideoClosed();

private:
    friend class GameSceneView;

    engine::Layer& scene;
    ResultPanels& panels;
    StageRewards& rewards;

    bool isVideoRewarded = false;
    // A child of the scene's tree, not owned; null until the first press.
    engine::Node* videoNode = nullptr;
    // The dialog's two buttons, offered to whoever plays in the player's place each time it opens.
    engine::Button* playButton = nullptr;
    engine::Button* closeButton = nullptr;
};
