/*
 * Follows nodes through their reference counts: the pool's reference goes at the end of a frame,
 * while a parent or a RefPtr keeps a node alive longer. Each watched node sets a flag in its
 * destructor, so a test can tell the exact statement that ended it.
 */
#include <gtest/gtest.h>

#include "engine/app/headless_harness.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
// A node that reports its own destruction.
class Watched : public Node {
public:
    // A new node starts with one reference; autorelease leaves that one to the pool, so the caller
    // owns nothing.
    static Watched* create(bool* destroyed) {
        auto* node = new Watched(destroyed);
        node->autorelease();
        return node;
    }
    ~Watched() override { *destroyed_ = true; }

private:
    explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
    // Points at a local of the test, so the node must be destroyed before that local goes out of
    // scope.
    bool* destroyed_;
};
}  // namespace

TEST(AutoreleasePool, FrameEndReleasesOnlyWhatNothingRetained) {
    HeadlessHarness harness({.render = false});
    harness.runScene(Scene::create());
    bool loose = false, parented = false, held = false;
    Watched::create(&loose);
    harness.director().getRunningScene()->addChild(Watched::create(&parented));
    RefPtr<Node> holder = Watched::create(&held);

    EXPECT_FALSE(loose) << "alive until the frame ends";
    harness.step();
    EXPECT_TRUE(loose);
    EXPECT_FALSE(parented);
    EXPECT_FALSE(held);
    // The pool's reference is gone and the holder's is left, so clearing the holder destroys the
    // node at once.
    EXPECT_EQ(holder->getReferenceCount(), 1u);

    holder = nullptr;
    EXPECT_TRUE(held);
    harness.director().getRunningScene()->removeAllChildren();
    EXPECT_TRUE(parented);
}

TEST(AutoreleasePool, RemovedChildLivesUntilItsLastReference) {
    HeadlessHarness harness({.render = false});
    harness.runScene(Scene::create());
    Node* scene = harness.director().getRunningScene();
    bool destroyed = false;
    auto* child = Watched::create(&destroyed);
    scene->addChild(child);
    harness.step();  // the pool's reference is gone; only the parent's remains
    RefPtr<Node> keep = child;
    child->removeFromParent();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(child->getParent(), nullptr);
    keep = nullptr;
    EXPECT_TRUE(destroyed);
}
