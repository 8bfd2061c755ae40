#pragma once
#include "stages/StageBuilder.h"

class Stage026 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage026* create();
    void initStage() override;

protected:
    Stage026() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
