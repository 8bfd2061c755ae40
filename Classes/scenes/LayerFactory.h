#pragma once
// How every game layer is made: allocated, initialised and handed to the automatic release,
// or nothing when its initialisation fails. Layers keep their constructors protected and
// befriend createLayer.
#include "engine/scene/scene.h"

template <typename LayerType>
LayerType* createLayer() {
    auto* layer = new LayerType();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A new scene holding a new layer: the static scene() of a menu screen. The scene stays empty
// when the layer cannot be made.
template <typename LayerType>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (LayerType* layer = createLayer<LayerType>()) scene->addChild(layer);
    return scene;
}
