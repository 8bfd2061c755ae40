#pragma once
// Stage 9: two long bars tilted towards each other, the upper one on the right; a livelier wig
// starts on it.
#include "stages/StageBuilder.h"

class Stage009 : public StageBuilder {
public:
    static constexpr int NUMBER = 9;
    static engine::Scene* scene();
    static Stage009* create();
    void initStage() override;

protected:
    Stage009() = default;
    template <typename NodeType, typename Initialise>
    friend NodeType* createNode(Initialise initialise);
};
