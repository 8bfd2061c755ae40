#pragma once
// Stage 2: one long bar on the left, tilted slightly down to the right; the wig starts on it.
#include "stages/StageBuilder.h"

class Stage002 : public StageBuilder {
public:
    static constexpr int NUMBER = 2;
    static engine::Scene* scene();
    static Stage002* create();
    void initStage() override;

protected:
    Stage002() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
