#pragma once
// Stage 14: a still bar on the right hands the wig to a pinned bar locked for a second after it is
// hit; the ojisan stands lower.
#include "stages/StageBuilder.h"

class Stage014 : public StageBuilder {
public:
    static constexpr int NUMBER = 14;
    static engine::Scene* scene();
    static Stage014* create();
    void initStage() override;

protected:
    Stage014() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
