#pragma once
// Stage 21: nothing in the way but four decoys that drop in over the wig, in front of everything.
#include "stages/StageBuilder.h"

class Stage021 : public StageBuilder {
public:
    static constexpr int NUMBER = 21;
    static engine::Scene* scene();
    static Stage021* create();
    void initStage() override;

protected:
    Stage021() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
