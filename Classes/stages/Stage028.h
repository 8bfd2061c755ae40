#pragma once
#include "stages/StageBuilder.h"

class Stage028 : public StageBuilder {
public:
    static engine::Scene* scene();
    static Stage028* create();
    void initStage() override;

protected:
    Stage028() = default;
    template <typename Stage>
    friend Stage* createStageLayer();
};
