#pragma once
#include "stages/StageBuilder.h"

class Stage012 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage012* create();
    void initStage() override;

protected:
    Stage012() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
