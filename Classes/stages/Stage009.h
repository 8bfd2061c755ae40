#pragma once
#include "stages/StageBuilder.h"

class Stage009 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage009* create();
    void initStage() override;

protected:
    Stage009() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
