#pragma once
// Stage 23: the wig on a long bar pinned at its left end and locked for a second after it is hit;
// a decoy follows from above.
#include "stages/StageBuilder.h"

class Stage023 : public StageBuilder {
public:
    static constexpr int NUMBER = 23;
    static engine::Scene* scene();
    static Stage023* create();
    void initStage() override;

protected:
    Stage023() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
