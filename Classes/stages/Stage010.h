#pragma once
// Stage 10: three long bars zigzagging down; the wig starts on the top one.
#include "stages/StageBuilder.h"

class Stage010 : public StageBuilder {
public:
    static constexpr int NUMBER = 10;
    static engine::Scene* scene();
    static Stage010* create();
    void initStage() override;

protected:
    Stage010() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
