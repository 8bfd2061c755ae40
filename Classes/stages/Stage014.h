#pragma once
#include "stages/StageBuilder.h"

class Stage014 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage014* create();
    void initStage() override;

protected:
    Stage014() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
