#pragma once
// Stage 27: a still bar sends the wig towards a bar that fades half a second after its first
// touch.
#include "stages/StageBuilder.h"

class Stage027 : public StageBuilder {
public:
    static constexpr int NUMBER = 27;
    static engine::Scene* scene();
    static Stage027* create();
    void initStage() override;

protected:
    Stage027() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
