#pragma once
// Stage 12: a bar pinned near its right end that turns only 0.4 s after the wig first touches it.
#include "stages/StageBuilder.h"

class Stage012 : public StageBuilder {
public:
    static constexpr int NUMBER = 12;
    static engine::Scene* scene();
    static Stage012* create();
    void initStage() override;

protected:
    Stage012() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
