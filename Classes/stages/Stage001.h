#pragma once
#include "stages/StageBuilder.h"

class Stage001 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage001* create();
    void initStage() override;

protected:
    Stage001() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
