#pragma once
// Stage 22: two bars tilted towards the middle, the wig on the right one and a decoy on the left
// one.
#include "stages/StageBuilder.h"

class Stage022 : public StageBuilder {
public:
    static constexpr int NUMBER = 22;
    static engine::Scene* scene();
    static Stage022* create();
    void initStage() override;

protected:
    Stage022() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
