/*
 * Checks when actions run and what values they leave, on a node in an engine without rendering
 * that moves only when told to. Each test builds a Stage, starts actions on its nodes, advances
 * the harness by a counted number of steps and then looks at the nodes. A step is a sixtieth of a
 * second, so a duration times 60 gives the step on which an action must end. Several tests stop
 * one step short of that and then take the last step, to pin the end to a single step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/action/action_instant.h"
#include "engine/action/action_manager.h"
#include "engine/action/action_interval.h"
#include "engine/action/ease.h"
#include "engine/app/headless_harness.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
// The harness is declared first so that it is built before the node is created. The node hangs in
// the running scene, where its actions are stepped.
struct Stage {
    HeadlessHarness harness{{.render = false}};
    Node* node = Node::create();
    Stage() {
        harness.runScene(Scene::create());
        harness.director().getRunningScene()->addChild(node);
    }
    // The number of the step in progress, counted from 1. The director counts a step only once it
    // is over: in the 60th step its total is still 59.
    uint64_t frame() const { return harness.director().getTotalFrames() + 1; }
};
}  // namespace

TEST(Actions, DelayThenCallFuncRunsOnTheExactStep) {
    Stage stage;
    uint64_t calledAt = 0;
    stage.node->runAction(
        Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { calledAt = stage.frame(); })));
    // 59 steps are 0.983 seconds, just short of the delay.
    stage.harness.step(59);
    EXPECT_EQ(calledAt, 0u);
    stage.harness.step(1);
    EXPECT_EQ(calledAt, 60u);
    EXPECT_EQ(stage.node->getNumberOfRunningActions(), 0u);
}

TEST(Actions, SequenceCarriesLeftoverAndRunsInstantsWhenReached) {
    Stage stage;
    std::vector<std::string> events;
    // 0.25 s is 15 steps; the move then continues from the leftover of that same step.
    stage.node->runAction(Sequence::create(
        MoveBy::create(0.25f, Vec2(30, 0)), CallFunc::create([&] { events.push_back("a"); }),
        CallFunc::create([&] { events.push_back("b"); }), MoveBy::create(0.25f, Vec2(0, 60)),
        Hide::create()));
    // The move ends on step 15, and both call-backs must run in that same step, not one per step.
    stage.harness.step(15);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(stage.node->getPositionX(), 30);
    EXPECT_NEAR(stage.node->getPositionY(), 0, 1e-3);
    stage.harness.step(1);
    // The second move covers 60 units in 15 steps, so 4 in its first. A sequence that dropped a
    // step between actions would still be at 0.
    EXPECT_NEAR(stage.node->getPositionY(), 4, 1e-3);
    stage.harness.step(14);
    EXPECT_EQ(stage.node->getPosition(), Vec2(30, 60));
    // Hide follows the move within step 30, without a step of its own.
    EXPECT_FALSE(stage.node->isVisible());
}

TEST(Actions, EndValuesAreExact) {
    Stage stage;
    auto* child = Node::create();
    stage.node->addChild(child);
    stage.node->setPosition(3.3f, 7.7f);
    // The ends fall on steps 18 (0.3 s), 42 (0.7 s) and 30 (0.5 s), and the bezier's on step 24.
    // The start and targets are not exact in binary, so adding up small changes could miss them;
    // the checks compare without tolerance.
    stage.node->runAction(Spawn::create(EaseBackOut::create(MoveTo::create(0.3f, Vec2(101.1f, 57.3f))),
                                        ScaleTo::create(0.7f, 0.25f, 3.0f), FadeTo::create(0.5f, 77)));
    child->setPosition(10, 10);
    child->runAction(BezierBy::create(0.4f, {Vec2(5, 90), Vec2(40, 90), Vec2(50, -20)}));

    stage.harness.step(17);
    EXPECT_GT(stage.node->getPositionX(), 101.1f) << "back-out overshoots before settling";
    stage.harness.step(1);
    EXPECT_EQ(stage.node->getPosition(), Vec2(101.1f, 57.3f));
    stage.harness.step(6);
    // The last bezier point is relative to the start: (10, 10) + (50, -20).
    EXPECT_EQ(child->getPosition(), Vec2(60, -10));
    stage.harness.step(6);
    EXPECT_EQ(stage.node->getOpacity(), 77);
    // The spawn counts as one action and lasts as long as its longest part, here the scaling.
    EXPECT_EQ(stage.node->getNumberOfRunningActions(), 1u);
    stage.harness.step(12);
    EXPECT_EQ(stage.node->getScaleX(), 0.25f);
    EXPECT_EQ(stage.node->getScaleY(), 3.0f);
    EXPECT_EQ(stage.node->getNumberOfRunningActions(), 0u);
}

TEST(Actions, RepeatForeverRestartsWithoutLosingTime) {
    Stage stage;
    int rounds = 0;
    stage.node->runAction(RepeatForever::create(Sequence::create(
        FadeOut::create(0.1f), FadeIn::create(0.1f), CallFunc::create([&] { ++rounds; }))));
    stage.harness.step(600);  // ten seconds: fifty rounds of 12 steps
    // Losing one step per round would make rounds of 13 steps and give only 46.
    EXPECT_EQ(rounds, 50);
    EXPECT_EQ(stage.node->getOpacity(), 255);
    // Half a round more: the fade-out of round 51 has just finished.
    stage.harness.step(6);
    EXPECT_EQ(stage.node->getOpacity(), 0);
}

TEST(Actions, TagsStopAndRemovalMidSequence) {
    Stage stage;
    auto* move = MoveBy::create(1, Vec2(60, 0));
    move->setTag(4);
    stage.node->runAction(move);
    stage.node->runAction(FadeOut::create(1));
    EXPECT_EQ(stage.node->getActionByTag(4), move);
    stage.harness.step(30);
    stage.node->stopActionByTag(4);
    stage.harness.step(30);
    // Stopped after 30 of 60 steps, the move stays halfway, while the fade beside it runs to its
    // end.
    EXPECT_NEAR(stage.node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(stage.node->getOpacity(), 0);

    // A call-back that removes its own node ends the sequence there.
    bool reachedAfter = false;
    stage.node->runAction(Sequence::create(CallFunc::create([&] { stage.node->removeFromParent(); }),
                                           CallFunc::create([&] { reachedAfter = true; })));
    // Two steps, so a second call-back that was merely put off to the next step would show too.
    stage.harness.step(2);
    EXPECT_FALSE(reachedAfter);
}

TEST(Actions, RemovingEveryActionDuringAnUpdateStopsThemAllAndWhatStartsThenWaitsItsTurn) {
    Stage stage;
    auto* later = Node::create();
    auto* first = Node::create();
    auto* second = Node::create();
    for (Node* node : {later, first, second}) stage.node->addChild(node);
    uint64_t removedAt = 0, firstRanAt = 0, secondRanAt = 0;
    bool laterRan = false;
    // Started before the actions on later, so it runs first and removes them while they still wait
    // for their turn in the same step.
    stage.node->runAction(CallFunc::create([&] {
        removedAt = stage.frame();
        Director::getInstance()->getActionManager()->removeAllActions();
        // Started during the update: stepped from the next one on, like any other.
        first->runAction(CallFunc::create([&] { firstRanAt = stage.frame(); }));
        second->runAction(CallFunc::create([&] { secondRanAt = stage.frame(); }));
    }));
    later->runAction(CallFunc::create([&] { laterRan = true; }));
    later->runAction(MoveBy::create(1, Vec2(60, 0)));

    stage.harness.step(1);
    // Shows that the call-back ran at all; without it the zeros below would prove nothing.
    ASSERT_NE(removedAt, 0u);
    EXPECT_EQ(firstRanAt, 0u);
    EXPECT_EQ(secondRanAt, 0u);
    // Long enough for a surviving move to show: it would have gone about 30 units.
    stage.harness.step(30);
    EXPECT_FALSE(laterRan) << "stopped before its turn came";
    EXPECT_EQ(later->getPositionX(), 0);
    EXPECT_EQ(later->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(firstRanAt, removedAt + 1);
    EXPECT_EQ(secondRanAt, removedAt + 1);
}
