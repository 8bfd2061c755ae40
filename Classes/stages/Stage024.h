#pragma once
// Stage 24: the wig waits on a level bar until a decoy, sliding off the bar on the left, knocks it
// down.
#include "stages/StageBuilder.h"

class Stage024 : public StageBuilder {
public:
    static constexpr int NUMBER = 24;
    static engine::Scene* scene();
    static Stage024* create();
    void initStage() override;

protected:
    Stage024() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
