#pragma once
// Stage 6: a long bar on the left, tilted steeply down to the right; the wig starts on it.
#include "stages/StageBuilder.h"

class Stage006 : public StageBuilder {
public:
    static constexpr int NUMBER = 6;
    static engine::Scene* scene();
    static Stage006* create();
    void initStage() override;

protected:
    Stage006() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
