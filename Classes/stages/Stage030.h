#pragma once
// Stage 30: the wig starts on a bar that fades; a fast-turning pinned bar and a second fading bar
// below.
#include "stages/StageBuilder.h"

class Stage030 : public StageBuilder {
public:
    static constexpr int NUMBER = 30;
    static engine::Scene* scene();
    static Stage030* create();
    void initStage() override;

protected:
    Stage030() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
