#pragma once
#include "stages/StageBuilder.h"

class Stage011 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage011* create();
    void initStage() override;

protected:
    Stage011() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
