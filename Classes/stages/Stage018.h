#pragma once
#include "stages/StageBuilder.h"

class Stage018 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage018* create();
    void initStage() override;

protected:
    Stage018() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
