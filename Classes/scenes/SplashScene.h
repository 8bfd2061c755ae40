#pragma once
// The first scene of every run: one picture for three seconds, then the title.
#include "engine/scene/layer.h"

namespace engine {
class Scene;
}

class SplashScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static SplashScene* create();
    // Starts reading the splash picture on a worker, so that the start-up work done before the
    // scene is made hides the time it takes.
    static void startReadingPicture();

    bool init() override;
    void gotoTitle();

private:
    // Starts what the title needs in the background while the splash shows.
    static void getTitleReady();
    SplashScene() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
