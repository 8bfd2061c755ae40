#pragma once
// Runs the one scene on screen and advances the world in fixed steps.
//
// One frame (stepFrame = stepLogic + drawFrame), always in this order:
//   1. input: touches queued since the last frame go to the listeners; then the frame services
//      (work finished off the main thread, such as network completions) deliver their results,
//      and work other threads handed to the main thread runs (main_thread.h);
//   2. actions, then per-frame update handlers, then timed call-backs (Scheduler);
//   3. physics: the running scene's stepPhysics(dt);
//   4. a scene change asked for during the frame takes effect;
//   5. automatic release: the pool drops the references handed to it;
//   6. render (skipped in logic-only mode): the running scene, then the notification node over
//      it; then a pending screen capture reads the frame; its PNG is encoded on a worker and its
//      call-back runs in step 1 of a later frame.
// While the animation is stopped (the app is in the background) steps 1-4 and 6 do nothing and
// game time stands still.
//
// Scene changes: runWithScene/replaceScene with a plain scene exit the old one
// (onExitTransitionDidStart, onExit, cleanup) and then enter the new one (onEnter,
// onEnterTransitionDidFinish). A replaceScene through a FadeTransition calls them spread over
// the fade: see fade_transition.h. Once a change is over, pictures no scene holds and nobody
// asked for since the change was asked for are dropped (see texture_cache.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL_rect.h>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"

namespace engine {

class ActionManager;
class CaptureWriter;
struct DrawCall;
class EventDispatcher;
class Node;
class RenderView;
class Renderer;
class Scene;
class Scheduler;
class StatsOverlay;

class Director {
public:
    // The director lives for the whole process (never destroyed, so nodes freed late in exit
    // still find it).
    static Director* getInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    void setRenderView(std::unique_ptr<RenderView> view);
    RenderView* getRenderView() const { return renderView_.get(); }
    // Design units; without a view, the 640x960 design size.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return getVisibleSize(); }

    void runWithScene(Scene* scene);
    // Takes effect at the end of the current (or next) frame's logic.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // A node drawn over whatever scene runs and kept across scene changes (notices to the
    // player); its actions run while the director does. Null removes it.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_.get(); }

    // The display's frame interval. Logic always advances in fixed steps of 1/60 s; this only
    // paces how often the window redraws.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // A frame service runs once per frame at step 1, in the order added, while the animation
    // runs. Services belong to the process, not to a scene: reset() keeps them.
    int addFrameService(std::function<void()> service);
    void removeFrameService(int id);

    // Seconds of fixed-step game time since the run started.
    double getGameTime() const;
    uint64_t getTotalFrames() const { return totalFrames_; }

    // One frame of the order above, advancing the world by one fixed step.
    void stepFrame();
    // Steps 1-5: the world advances by one fixed step. A window may run several per display
    // frame to keep up with real time.
    void stepLogic();
    // Step 6: draws the running scene (and answers a pending capture) and shows it; false when
    // nothing was drawn.
    bool drawFrame();
    // A view that keeps showing its last frame (a window) need not draw one that would come out
    // the same: the same pictures, their pixels unchanged, at the same places, colours and order;
    // and of one that changed it redraws, and shows anew, only the part the changed draws reach.
    // Off by default, as headless frames are drawn to be read or measured; reset() turns it off.
    void setLeavesOutUnchangedFrames(bool leaveOut) { leavesOutUnchangedFrames_ = leaveOut; }
    // Real time measured by the application's loop, for the statistics overlay only (nothing
    // in the simulation reads it): from the previous displayed frame to this one, and what
    // this one cost to step and draw.
    void setMeasuredFrameTimes(double intervalSeconds, double costSeconds) {
        measuredFrameInterval_ = intervalSeconds;
        measuredFrameCost_ = costSeconds;
    }

    // Writes the next rendered frame as PNG: filename relative to the writable directory, or
    // an absolute path. The pixels are read in that frame and encoded on a worker, so the frame
    // does not wait for it; the call-back (optional) gets success and the full path on the main
    // thread once the file is written.
    void captureScreen(std::function<void(bool, const std::string&)> callback,
                       const std::string& filename);
    // A capture is to come (a play that ends with one): what it copies the frame into is made
    // now, off the main thread, instead of in the frame that captures.
    void prepareCapture();
    // Runs then at once when no capture is being read or written, else once the last one is
    // written (on the main thread): for whatever sends a captured file on.
    void whenCapturesWritten(std::function<void()> then);
    // Waits for captures being written and runs their call-backs now.
    void finishCaptures();

    // Ends the running scene and forgets everything: view, listeners, actions, timers, game
    // time. Used between tests and at exit.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    // The running scene, the notification node and the statistics, drawn or noted.
    void visitAll(Renderer& renderer);
    // Notes what a frame would draw; when that differs from the frame shown last, which it then
    // becomes, the part of the frame (in pixels) the difference reaches, maybe empty (a draw
    // moved wholly outside the frame).
    std::optional<SDL_Rect> changedSinceShown(Renderer& renderer);
    void finishCapture();
    // The capture writer, made for the view's frame size when there is none yet.
    CaptureWriter& captureWriter();
    // Runs the call-backs of captures written so far; with wait, of all of them.
    void deliverCaptures(bool wait);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<RenderView> renderView_;
    std::unique_ptr<StatsOverlay> statsOverlay_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<Node> notificationNode_;
    // When the scene change under way was asked for (a fade's own hand-over does not count).
    uint64_t sceneChangeAskedAtFrame_ = 0;
    bool sceneChangeOver_ = false;
    double animationInterval_ = 1.0 / 60.0;
    double measuredFrameInterval_ = 0;
    double measuredFrameCost_ = 0;
    bool displayStats_ = false;
    bool animating_ = true;
    uint64_t totalFrames_ = 0;
    std::function<void(bool, const std::string&)> captureCallback_;
    std::string capturePath_;
    bool capturePending_ = false;
    std::unique_ptr<CaptureWriter> captureWriter_;
    std::vector<std::function<void()>> afterCaptures_;
    std::vector<std::pair<int, std::function<void()>>> frameServices_;
    // What the window's last shown frame drew; kept, with the list being noted, so that
    // comparing allocates nothing once warmed up.
    std::vector<DrawCall> shownDraws_;
    std::vector<DrawCall> nextDraws_;
    // Whether the frame in memory holds the frame shownDraws_ drew, all of it.
    bool shownWhole_ = false;
    bool leavesOutUnchangedFrames_ = false;
    int lastFrameServiceId_ = 0;
};

}  // namespace engine
