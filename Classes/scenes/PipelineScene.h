#pragma once
// A first screen that exercises the whole pipeline: a picture, Japanese text in the game's font,
// a character-map number, things that move, turn and fade, and a marker that follows touches.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

class PipelineScene : public engine::Layer {
public:
    static PipelineScene* create();
    static engine::Scene* scene();
    bool init() override;

private:
    PipelineScene() = default;
    void addBackground();
    void addTitle();
    void addFallingWig();
    void addTouchMarker();
};
