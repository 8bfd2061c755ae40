#pragma once
#include "stages/StageBuilder.h"

class Stage013 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage013* create();
    void initStage() override;

protected:
    Stage013() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
