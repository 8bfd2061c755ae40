#pragma once
#include "stages/StageBuilder.h"

class Stage016 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage016* create();
    void initStage() override;

protected:
    Stage016() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
