/*
 * Builds autoreleased scenes and names them for the journal. A caller that wants to keep a new
 * scene must retain it. The journal name is read from the first child's run-time class as the
 * scene is entered, so the layer has to be added before then.
 */
#include "engine/scene/scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/journal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"

namespace engine {

namespace {
std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with free. If demangling
    // fails, the mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The name without its namespace, so an engine class and an application class read alike.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
}  // namespace

Scene* Scene::create() {
    auto* scene = new Scene();
    scene->init();
    scene->autorelease();
    return scene;
}

Scene* Scene::createWithPhysics() {
    auto* scene = new Scene();
    scene->init();
    scene->physicsWorld_ = std::make_unique<PhysicsWorld>(scene, Director::getInstance()->getEventDispatcher());
    scene->autorelease();
    return scene;
}

Scene::Scene() = default;
// Defaulted here because the header only forward-declares PhysicsWorld, and unique_ptr needs the
// complete type to delete it.
Scene::~Scene() = default;

void Scene::stepPhysics(float dt) {
    if (physicsWorld_) physicsWorld_->step(dt);
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Scene::onEnter() {
    Journal::write("scene", {{"name", getJournalName()}});
    Node::onEnter();
}

std::string Scene::getJournalName() const {
    const auto& children = getChildren();
    // Both branches are references, so no node is copied and typeid sees the object's real class.
    return className(children.empty() ? static_cast<const Node&>(*this) : *children.front());
}

}  // namespace engine
