#pragma once
// Stage 20: two bars side by side kept spinning towards each other under the wig, steep bars to
// either side.
#include <vector>

#include "stages/StageBuilder.h"

class Stage020 : public StageBuilder {
public:
    static constexpr int NUMBER = 20;
    static engine::Scene* scene();
    static Stage020* create();
    void initStage() override;
    void update(float dt) override;

protected:
    Stage020() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

private:
    // Turned at a constant rate every frame.
    std::vector<RotateBlock*> rotateBlocks;
};
