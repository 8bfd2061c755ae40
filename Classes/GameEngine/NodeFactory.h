#pragma once
// How every game node is made: allocated, initialised, and handed to the automatic release;
// nothing when its initialisation fails. A layer runs the engine's init(); an object runs
// init() and then its own setup with the arguments of its create(). The classes keep their
// constructors protected and befriend createNode.
#include "engine/scene/scene.h"

template <typename NodeType, typename Initialise>
NodeType* createNode(Initialise initialise) {
    auto* node = new NodeType();
    if (!initialise(*node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

template <typename LayerType>
LayerType* createLayer() {
    return createNode<LayerType>([](LayerType& layer) { return layer.init(); });
}

template <typename ObjectType, typename... SetupArguments>
ObjectType* createObject(const SetupArguments&... arguments) {
    return createNode<ObjectType>(
        [&](ObjectType& object) { return object.init() && object.setup(arguments...); });
}

// A new scene holding a new layer: the static scene() of a menu screen. The scene stays empty
// when the layer cannot be made.
template <typename LayerType>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (LayerType* layer = createLayer<LayerType>()) scene->addChild(layer);
    return scene;
}
