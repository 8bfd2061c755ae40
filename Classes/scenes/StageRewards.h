#pragma once
// Points that arrive over a result panel after its count (the one-time rating reward), and the
// notice that slides down from the top edge when the points unlock an outfit. The stage scene
// owns one; it draws on the scene and shows the points on the success panel.
namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class ResultPanels;

class StageRewards {
public:
    StageRewards(engine::Layer& scene, ResultPanels& panels);

    // Credits `count` points and shows them on the success panel; announces an outfit they
    // unlock.
    void addReward(int count);
    void setupUnlockOutfitDialog();
    void showUnlockOutfitDialog();
    // End of the notice's animation: the web-view ad comes back.
    void finishUnlockOutfit();
    // The rating reward falls due: it is recorded at once and credited a second later.
    void grantRateReward();

private:
    friend class GameSceneView;

    engine::Layer& scene;
    ResultPanels& panels;

    // The last notice built; a child of the scene's tree, not owned.
    engine::Sprite* unlockDialogSprite = nullptr;
};
