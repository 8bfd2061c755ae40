#pragma once
#include "stages/StageBuilder.h"

class Stage029 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage029* create();
    void initStage() override;

protected:
    Stage029() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
