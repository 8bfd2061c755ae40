#pragma once
#include "stages/StageBuilder.h"

class Stage023 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage023* create();
    void initStage() override;

protected:
    Stage023() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
