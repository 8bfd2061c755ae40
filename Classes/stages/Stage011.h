#pragma once
// Stage 11: a bar pinned near its left end, free to turn; the wig drops onto its long arm.
#include "stages/StageBuilder.h"

class Stage011 : public StageBuilder {
public:
    static constexpr int NUMBER = 11;
    static engine::Scene* scene();
    static Stage011* create();
    void initStage() override;

protected:
    Stage011() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
