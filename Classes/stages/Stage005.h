#pragma once
// Stage 5: a long bar on the right, tilted down to the left; the wig starts on it.
#include "stages/StageBuilder.h"

class Stage005 : public StageBuilder {
public:
    static constexpr int NUMBER = 5;
    static engine::Scene* scene();
    static Stage005* create();
    void initStage() override;

protected:
    Stage005() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
