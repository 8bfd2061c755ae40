#pragma once
// Stage 19: a bar kept spinning in the middle of still and pinned bars; the wig drops from the top
// edge; the ojisan stands lower.
#include <vector>

#include "stages/StageBuilder.h"

class Stage019 : public StageBuilder {
public:
    static constexpr int NUMBER = 19;
    static engine::Scene* scene();
    static Stage019* create();
    void initStage() override;
    void update(float dt) override;

protected:
    Stage019() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);

private:
    // Turned at a constant rate every frame.
    std::vector<RotateBlock*> rotateBlocks;
};
