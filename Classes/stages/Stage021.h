#pragma once
#include "stages/StageBuilder.h"

class Stage021 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage021* create();
    void initStage() override;

protected:
    Stage021() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
