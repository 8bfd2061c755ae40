#pragma once
// Stage 18: two still and two pinned bars in a zigzag; the ojisan stands lowest.
#include "stages/StageBuilder.h"

class Stage018 : public StageBuilder {
public:
    static constexpr int NUMBER = 18;
    static engine::Scene* scene();
    static Stage018* create();
    void initStage() override;

protected:
    Stage018() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
