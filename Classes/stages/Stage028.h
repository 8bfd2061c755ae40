#pragma once
// Stage 28: a pinned bar locked for half a second over a bar that fades as soon as it is touched.
#include "stages/StageBuilder.h"

class Stage028 : public StageBuilder {
public:
    static constexpr int NUMBER = 28;
    static engine::Scene* scene();
    static Stage028* create();
    void initStage() override;

protected:
    Stage028() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
