#pragma once
// Stage 8: two still bars tilted towards each other; the wig starts on the upper one.
#include "stages/StageBuilder.h"

class Stage008 : public StageBuilder {
public:
    static constexpr int NUMBER = 8;
    static engine::Scene* scene();
    static Stage008* create();
    void initStage() override;

protected:
    Stage008() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
