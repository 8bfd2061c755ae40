#pragma once
// Stage 7: a long bar on the right, tilted steeply down to the left; the wig starts on it.
#include "stages/StageBuilder.h"

class Stage007 : public StageBuilder {
public:
    static constexpr int NUMBER = 7;
    static engine::Scene* scene();
    static Stage007* create();
    void initStage() override;

protected:
    Stage007() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
