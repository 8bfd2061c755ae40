#pragma once
// Stage 25: three bars kept spinning; the wig and three decoys drop in from above the top edge.
#include <vector>

#include "stages/StageBuilder.h"

class Stage025 : public StageBuilder {
public:
    static constexpr int NUMBER = 25;
    static engine::Scene* scene();
    static Stage025* create();
    void initStage() override;
    void update(float dt) override;

protected:
    Stage025() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

private:
    // Turned at a constant rate every frame.
    std::vector<RotateBlock*> rotateBlocks;
};
