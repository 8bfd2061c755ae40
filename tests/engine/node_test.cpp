/*
 * Exercises the scene graph's nodes on their own, without a scene or a frame: how position,
 * rotation, scale and anchor combine into transforms, how children are ordered, and how opacity
 * passes down. The fixture empties the autorelease pool after each test, so raw pointers stay
 * usable until then, even for a node taken off its parent. Reads of a transform are mixed with
 * changes to it, to show that no stale result is handed out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/scene/node.h"

using namespace engine;

namespace {
// Rotations go through floating-point sines and cosines, so points are compared within 1e-3 rather
// than exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Node* child : parent.getChildren()) tags.push_back(child->getTag());
    return tags;
}
}  // namespace

// Nodes made here are never in a frame; their pool references are dropped when each test ends.
class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_F(NodeTest, WorldTransformThroughRotatedAndScaledParents) {
    auto* root = Node::create();
    root->setPosition(100, 200);
    root->setRotation(90);  // clockwise: +x of the child points down the screen
    root->setScale(2);
    auto* child = Node::create();
    child->setPosition(10, 0);
    child->setScaleX(0.5f);
    root->addChild(child);

    // The child's place (10, 0) is doubled to 20 units and turned to point down: 200 - 20 = 180.
    expectNear(child->convertToWorldSpace(Vec2()), Vec2(100, 180));
    // The child's own scale applies first: 4 * 0.5 = 2, plus 10 is 12, doubled is 24, so y is 200
    // - 24 = 176.
    expectNear(child->convertToWorldSpace(Vec2(4, 0)), Vec2(100, 176));
    expectNear(child->convertToNodeSpace(Vec2(100, 176)), Vec2(4, 0));
    // Round trip at an arbitrary point.
    const Vec2 world(37.5f, -12.25f);
    expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
}

TEST_F(NodeTest, EveryChangeMadeAfterTheTransformWasReadShowsInTheNextRead) {
    struct Change {
        const char* name;
        void (*apply)(Node&);
    };
    const Change changes[] = {
        {"position", [](Node& n) { n.setPosition(7, -3); }},
        {"rotation", [](Node& n) { n.setRotation(30); }},
        {"scale x", [](Node& n) { n.setScaleX(2); }},
        {"scale y", [](Node& n) { n.setScaleY(-1); }},
        {"anchor point", [](Node& n) { n.setAnchorPoint(Vec2(0.5f, 0.5f)); }},
        {"content size", [](Node& n) { n.setContentSize(Size(10, 30)); }},
        {"ignore anchor", [](Node& n) { n.setIgnoreAnchorPointForPosition(true); }},
    };
    auto makeNode = [] {
        auto* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setAnchorPoint(Vec2(0.25f, 0.75f));
        return node;
    };
    // The anchor lies at (10, 15) in the 40 by 20 node, so the probe is (-7, -10) away from it.
    // Neither part is zero, which lets a rotation or a scale on either axis move the probe.
    const Vec2 probe(3, 5);
    for (const Change& change : changes) {
        Node* node = makeNode();
        // Reading before the change matters: a transform remembered from this read would show up
        // below as a stale answer.
        const Vec2 before = node->getNodeToParentTransform().apply(probe);
        change.apply(*node);
        // The reference gets the same change before its transform is first read, so it has nothing
        // old to hand out.
        Node* fresh = makeNode();
        change.apply(*fresh);
        const Vec2 expected = fresh->getNodeToParentTransform().apply(probe);
        // Guards the comparison itself: a change that left the probe in place would pass even with
        // a stale transform.
        EXPECT_NE(expected, before) << change.name;
        EXPECT_EQ(node->getNodeToParentTransform().apply(probe), expected) << change.name;
    }
}

TEST_F(NodeTest, AChangeAnywhereAboveANodeTellsThatItsWorldTransformMayDiffer) {
    auto* top = Node::create();
    auto* middle = Node::create();
    auto* leaf = Node::create();
    top->addChild(middle);
    middle->addChild(leaf);
    auto* other = Node::create();
    // Taken after the tree is built, since attaching a node counts as a change too.
    const uint64_t moment = Node::transformClock();
    EXPECT_TRUE(leaf->isWorldTransformUnchangedSince(moment));

    // Changes elsewhere, a child's or a sibling's, leave it alone.
    auto* below = Node::create();
    leaf->addChild(below);
    below->setPosition(5, 5);
    other->setRotation(45);
    // Drawing order has no part in the transform, so a new z must not count as a change.
    middle->setLocalZOrder(3);
    EXPECT_TRUE(leaf->isWorldTransformUnchangedSince(moment));
    // A fresh moment is needed because below has already moved since the first one.
    const uint64_t settled = Node::transformClock();
    below->setPosition(6, 6);
    EXPECT_FALSE(below->isWorldTransformUnchangedSince(settled)) << "it moved itself";
    EXPECT_TRUE(leaf->isWorldTransformUnchangedSince(settled));

    top->setScale(2);
    EXPECT_FALSE(leaf->isWorldTransformUnchangedSince(moment)) << "the top scaled";
    EXPECT_FALSE(below->isWorldTransformUnchangedSince(moment));
    EXPECT_FALSE(top->isWorldTransformUnchangedSince(moment));

    const uint64_t later = Node::transformClock();
    // From here on leaf has no parent; the pool's reference keeps it alive until it is added to
    // other.
    middle->removeChild(leaf, false);
    EXPECT_FALSE(leaf->isWorldTransformUnchangedSince(later)) << "taken off its parent";
    const uint64_t loose = Node::transformClock();
    other->addChild(leaf);
    EXPECT_FALSE(leaf->isWorldTransformUnchangedSince(loose)) << "given another parent";
    // A node made after the moment was not there then.
    EXPECT_FALSE(Node::create()->isWorldTransformUnchangedSince(loose));
}

TEST_F(NodeTest, AnchorPointPlacesContentAroundPosition) {
    auto* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    const Rect box = node->getBoundingBox();
    // The anchor sits at the position, so the corner is at 100 - 0.5 * 40 = 80 and 100 - 0.5 * 20
    // = 90.
    expectNear(box.origin, Vec2(80, 90));
    EXPECT_FLOAT_EQ(box.size.width, 40);
    expectNear(node->convertToWorldSpaceAR(Vec2()), Vec2(100, 100));

    node->setIgnoreAnchorPointForPosition(true);
    // With the anchor ignored, the corner itself sits at the position.
    expectNear(node->getBoundingBox().origin, Vec2(100, 100));

    node->setIgnoreAnchorPointForPosition(false);
    node->setRotation(90);
    const Rect turned = node->getBoundingBox();
    // A quarter turn swaps the sides of the box around the 40 by 20 content.
    EXPECT_NEAR(turned.size.width, 20, 1e-3f);
    EXPECT_NEAR(turned.size.height, 40, 1e-3f);
}

TEST_F(NodeTest, RotationIsKeptAsSetNeverWrapped) {
    auto* node = Node::create();
    for (float degrees : {-30.0f, 360.0f, 725.0f, -1080.5f}) {
        node->setRotation(degrees);
        // Compared exactly: 725 must not come back as 5, nor -30 as 330.
        EXPECT_EQ(node->getRotation(), degrees);
    }
}

TEST_F(NodeTest, ChildrenOrderedByZThenArrival) {
    auto* parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    // Tags number the arrivals: z -1 and 0 come first, then the two at z 5 in the order they were
    // added.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    // Re-ordering counts as a new arrival: last among equals.
    parent->getChildByTag(1)->setLocalZOrder(5);
    // Its z was 5 already, yet setting it again moves tag 1 behind tag 3.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 3, 1}));
    parent->getChildByTag(2)->setLocalZOrder(9);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{4, 3, 1, 2}));
}

TEST_F(NodeTest, TreeOperations) {
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(child->getParent(), parent);

    auto* other = Node::create();
    other->addChild(child);  // refused: it has a parent
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);

    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, DisplayedOpacityCascades) {
    auto* panel = Node::create();
    auto* label = Node::create();
    panel->addChild(label);
    panel->setOpacity(128);
    label->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, kept as 64.
    EXPECT_EQ(label->getDisplayedOpacity(), 64);
    panel->setCascadeOpacityEnabled(false);
    EXPECT_EQ(label->getDisplayedOpacity(), 128);
}
