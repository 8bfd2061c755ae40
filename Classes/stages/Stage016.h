#pragma once
// Stage 16: a steep still bar, a free-turning bar and an upright wall; the wig drops from the top
// edge.
#include "stages/StageBuilder.h"

class Stage016 : public StageBuilder {
public:
    static constexpr int NUMBER = 16;
    static engine::Scene* scene();
    static Stage016* create();
    void initStage() override;

protected:
    Stage016() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
