#pragma once
// Stage 15: a long bar pinned near its right end over a still bar; the wig drops onto the long
// arm.
#include "stages/StageBuilder.h"

class Stage015 : public StageBuilder {
public:
    static constexpr int NUMBER = 15;
    static engine::Scene* scene();
    static Stage015* create();
    void initStage() override;

protected:
    Stage015() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
