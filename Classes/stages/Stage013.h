#pragma once
// Stage 13: a still bar on the right hands the wig to a long bar pinned near its left end; the
// ojisan stands lower.
#include "stages/StageBuilder.h"

class Stage013 : public StageBuilder {
public:
    static constexpr int NUMBER = 13;
    static engine::Scene* scene();
    static Stage013* create();
    void initStage() override;

protected:
    Stage013() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
