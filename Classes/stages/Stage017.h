#pragma once
// Stage 17: the wig rests on a low bar; after two seconds a heavy pinned bar above it swings down.
#include "stages/StageBuilder.h"

class Stage017 : public StageBuilder {
public:
    static constexpr int NUMBER = 17;
    static engine::Scene* scene();
    static Stage017* create();
    void initStage() override;
    void update(float dt) override;

protected:
    Stage017() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

private:
    static constexpr float SWING_DELAY = 2;

    // Starts to swing, pinned, once the stage has run for 2 seconds.
    RotateBlock* swingBlock = nullptr;
    float swingTime = 0;
};
