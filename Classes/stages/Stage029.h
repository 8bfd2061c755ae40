#pragma once
// Stage 29: a bar on the left, an upright wall on the right and a fading bar between them.
#include "stages/StageBuilder.h"

class Stage029 : public StageBuilder {
public:
    static constexpr int NUMBER = 29;
    static engine::Scene* scene();
    static Stage029* create();
    void initStage() override;

protected:
    Stage029() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
