#pragma once
// Stage 4: a long bar on the left, tilted down to the right; the wig starts on it.
#include "stages/StageBuilder.h"

class Stage004 : public StageBuilder {
public:
    static constexpr int NUMBER = 4;
    static engine::Scene* scene();
    static Stage004* create();
    void initStage() override;

protected:
    Stage004() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
