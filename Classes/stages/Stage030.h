#pragma once
#include "stages/StageBuilder.h"

class Stage030 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage030* create();
    void initStage() override;

protected:
    Stage030() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
