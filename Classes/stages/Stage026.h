#pragma once
// Stage 26: a funnel between two walls over a bar that fades once touched; three decoys drop with
// the wig.
#include "stages/StageBuilder.h"

class Stage026 : public StageBuilder {
public:
    static constexpr int NUMBER = 26;
    static engine::Scene* scene();
    static Stage026* create();
    void initStage() override;

protected:
    Stage026() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
