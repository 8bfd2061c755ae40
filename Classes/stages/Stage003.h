#pragma once
#include "stages/StageBuilder.h"

class Stage003 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage003* create();
    void initStage() override;

protected:
    Stage003() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
