#pragma once
#include "stages/StageBuilder.h"

class Stage024 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage024* create();
    void initStage() override;

protected:
    Stage024() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
