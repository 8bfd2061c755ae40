#pragma once
// Stage 3: one long bar on the right, tilted slightly down to the left; the wig starts on it.
#include "stages/StageBuilder.h"

class Stage003 : public StageBuilder {
public:
    static constexpr int NUMBER = 3;
    static engine::Scene* scene();
    static Stage003* create();
    void initStage() override;

protected:
    Stage003() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
