#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/input_recorder.h"
#include "engine/input/input_replayer.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/input/touch_recording.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/temp_directory.h"

using namespace engine;

namespace {

// A scene whose layer claims every touch and notes what it saw, stamped with the number of
// frames the scene has run (counted by the test, which steps it).
struct ListeningScene {
    Scene* scene = Scene::create();
    int frame = 0;
    std::vector<std::string> seen;

    explicit ListeningScene(EventDispatcher& dispatcher) {
        auto* layer = Layer::create();
        scene->addChild(layer);
        auto* listener = TouchListener::create();
        auto note = [this](const char* what, Touch* t) {
            seen.push_back(std::to_string(frame) + " " + what + " " +
                           std::to_string(t->getLocation().x) + "," +
                           std::to_string(t->getLocation().y));
        };
        listener->onTouchBegan = [note](Touch* t, Event*) { return note("began", t), true; };
        listener->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
        listener->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
        dispatcher.addEventListenerWithSceneGraphPriority(listener, layer);
    }

    // One frame of the scene: the touches queued now arrive in it.
    void step(HeadlessHarness& harness) {
        harness.step();
        ++frame;
    }
};

struct Harness {
    HeadlessHarness harness{{.render = false}};
    EventDispatcher& dispatcher() { return *harness.director().getEventDispatcher(); }
    ~Harness() { dispatcher().setTouchFilter(nullptr); }
};

}  // namespace

TEST(InputRecording, RecordedTouchesReplayAtTheSameFramesOfTheScene) {
    TempDirectory dir;
    const std::string path = dir.path() + "play.jsonl";
    std::vector<std::string> recordedSeen;
    {
        Harness h;
        h.harness.runScene(Scene::create());
        h.harness.touchBegan(Vec2(1, 1));  // before the followed scene: not recorded
        h.harness.step(2);

        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        h.dispatcher().setTouchFilter(&recorder);
        ListeningScene play(h.dispatcher());
        recorder.follow(play.scene);
        h.harness.runScene(play.scene);  // replaced at the end of a stepped frame
        play.step(h.harness);
        play.step(h.harness);
        h.harness.touchBegan(Vec2(100, 200.25f));
        play.step(h.harness);
        play.step(h.harness);
        h.harness.touchMoved(Vec2(110, 200));
        h.harness.touchMoved(Vec2(120.5f, 201));
        play.step(h.harness);
        h.harness.touchEnded(Vec2(130, 202));
        play.step(h.harness);
        h.harness.runScene(Scene::create());
        h.harness.touchBegan(Vec2(5, 5));  // after the scene has gone: not recorded
        h.harness.step();
        recordedSeen = play.seen;
    }
    ASSERT_EQ(recordedSeen.size(), 4u);
    EXPECT_EQ(recordedSeen.front(), "2 began 100.000000,200.250000");

    TouchRecording recording;
    std::string error;
    ASSERT_TRUE(readTouchRecording(path, recording, error)) << error;
    const std::vector<RecordedTouch> expected{
        {2, 0, TouchPhase::BEGAN, Vec2(100, 200.25f)},
        {4, 0, TouchPhase::MOVED, Vec2(110, 200)},
        {4, 0, TouchPhase::MOVED, Vec2(120.5f, 201)},
        {5, 0, TouchPhase::ENDED, Vec2(130, 202)},
    };
    EXPECT_EQ(recording.touches, expected);

    // Played back into a scene that is run at once, with live input thrown in that the
    // playback must hide.
    Harness h;
    InputReplayer replayer(recording.touches);
    h.dispatcher().setTouchFilter(&replayer);
    ListeningScene replay(h.dispatcher());
    replayer.follow(replay.scene);
    h.harness.runScene(replay.scene);
    for (int i = 0; i < 8; ++i) {
        if (i == 3) h.harness.touchBegan(Vec2(300, 300), 7);
        replay.step(h.harness);
    }
    EXPECT_EQ(replay.seen, recordedSeen);
    EXPECT_TRUE(replayer.isFinished());

    // Once the recording has played out, live input reaches the scene again.
    h.harness.touchBegan(Vec2(300, 300), 7);
    replay.step(h.harness);
    ASSERT_EQ(replay.seen.size(), recordedSeen.size() + 1);
    EXPECT_EQ(replay.seen.back(), "8 began 300.000000,300.000000");
}

TEST(InputRecording, MalformedLinesAreRefusedNamingTheLine) {
    const std::string good = R"({"frame":1,"id":0,"phase":"began","x":1,"y":2})";
    const std::vector<std::string> bad{
        "not json",
        R"({"frame":-1,"phase":"began","x":1,"y":2})",
        R"({"frame":1.5,"phase":"began","x":1,"y":2})",
        R"({"frame":1,"phase":"hover","x":1,"y":2})",
        R"({"frame":1,"phase":"moved","y":2})",
        R"({"frame":1,"id":"first","phase":"began","x":1,"y":2})",
        R"({"frame":0,"phase":"moved","x":1,"y":2})",  // earlier than the line before
        R"({"frame":1,"id":0,"x":1,"y":2})",           // a touch without its phase is no note
        R"({"frame":1,"phase":"moved","x":1e39,"y":2})",
        R"({"frame":1,"phase":"moved","x":1,"y":-2e6})",
        R"({"frame":1,"id":4294967296,"phase":"began","x":1,"y":2})",
        // A note nested so deep that building it would overflow the stack.
        R"({"stage":3,"deep":)" + std::string(70000, '[') + std::string(70000, ']') + "}",
    };
    TempDirectory dir;
    const std::string path = dir.path() + "bad.jsonl";
    std::string error;
    for (const auto& line : bad) {
        std::ofstream(path) << R"({"stage":3})" << "\n" << good << "\n" << line << "\n";
        TouchRecording recording;
        EXPECT_FALSE(readTouchRecording(path, recording, error)) << line;
        EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    }

    std::ofstream(path) << R"({"stage":3,"stage":5})" << "\n\n" << good << "\n";
    TouchRecording recording;
    ASSERT_TRUE(readTouchRecording(path, recording, error)) << error;
    ASSERT_EQ(recording.notes.size(), 1u);
    EXPECT_EQ(recording.notes[0]["stage"], 3);  // a repeated name keeps its first value
    EXPECT_EQ(recording.touches.size(), 1u);
    for (const std::string& unreadable : {dir.path() + "missing.jsonl", dir.path()}) {
        EXPECT_FALSE(readTouchRecording(unreadable, recording, error)) << unreadable;
        EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    }
}
