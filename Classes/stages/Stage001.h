#pragma once
// Stage 1: nothing in the way; the wig drops from above the top edge at half gravity.
#include "stages/StageBuilder.h"

class Stage001 : public StageBuilder {
public:
    static constexpr int NUMBER = 1;
    static engine::Scene* scene();
    static Stage001* create();
    void initStage() override;

protected:
    Stage001() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
