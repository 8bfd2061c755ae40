#pragma once
#include "stages/StageBuilder.h"

class Stage006 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage006* create();
    void initStage() override;

protected:
    Stage006() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
