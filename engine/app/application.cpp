#include "engine/app/application.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cassert>
#include <filesystem>

#include "engine/app/render_view.h"
#include "engine/base/fixed_step.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/network/http_client.h"
#include "engine/scene/director.h"

namespace engine {

namespace {
Application* instance = nullptr;
// How long a loop in the background waits for the window before it looks again.
constexpr double kBackgroundWaitSeconds = 0.1;

// The C library's allocator, where it is glibc's (the browser's has one heap that only grows,
// and none of these settings).
void tuneAllocator() {
#ifdef __GLIBC__
    // Pictures, frames and captures are blocks of a megabyte or more that come and go with the
    // scenes; blocks from this size up are mapped apart, so that freeing one gives it back.
    constexpr int kLargeBlockBytes = 256 * 1024;
    // The few threads (HTTP, the capture's encoder, audio) share the arenas rather than each
    // keeping one of its own with its freed memory.
    constexpr int kMostArenas = 2;
    // Fixed, so the allocator does not raise the mapping size after the first large free and
    // then keep what later large blocks leave in the heap; what is freed at the heap's top goes
    // back from the same size.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
    mallopt(M_ARENA_MAX, kMostArenas);
#endif
}
}  // namespace

Application::Application(const std::string& name, const RunOptions& run) : name_(name), run_(run) {
    assert(!instance && "one application per process");
    instance = this;
    tuneAllocator();
}

Application::~Application() { instance = nullptr; }

Application* Application::getInstance() { return instance; }

int Application::run() {
    if (!launch()) return 1;
    if (Director::getInstance()->getRenderView()->getKind() == RenderView::Kind::WINDOW) {
        runWindow();
    } else {
        runHeadless();
    }
    return finish();
}

bool Application::launch() {
    initSurfaceAttributes();
    if (!applicationDidFinishLaunching()) {
        log("Application: start-up failed");
        return false;
    }
    RenderView* view = Director::getInstance()->getRenderView();
    if (!view) {
        log("Application: no render view after start-up");
        return false;
    }
    // A window shows its last frame until it gets another.
    Director::getInstance()->setLeavesOutUnchangedFrames(view->getKind() == RenderView::Kind::WINDOW);
    return true;
}

int Application::finish() {
    applicationWillTerminate();
    const bool screenshotOk = run_.screenshot.empty() || writeScreenshot();
    // Requests still in flight are cancelled: their completions would reach a game that is gone.
    HttpClient::destroyInstance();
    Director::getInstance()->reset();
    return screenshotOk ? 0 : 1;
}

bool Application::timeIsUp() const {
    return run_.seconds && Director::getInstance()->getGameTime() + 1e-9 >= *run_.seconds;
}

void Application::runHeadless() {
    Director* director = Director::getInstance();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (isRunning()) {
        const uint64_t start = SDL_GetPerformanceCounter();
        director->stepFrame();
        // As fast as possible: a frame comes as soon as the last one is done.
        const double cost = double(SDL_GetPerformanceCounter() - start) / frequency;
        director->setMeasuredFrameTimes(cost, cost);
    }
}

void Application::runWindow() {
    while (isRunning()) {
        const double untilNext = runWindowFrame();
        if (untilNext > StepClock::kEarlyStepTolerance) waitForEvent(untilNext - StepClock::kEarlyStepTolerance / 2);
    }
}

double Application::runWindowFrame() {
    Director* director = Director::getInstance();
    RenderView* view = director->getRenderView();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(&event);
    if (!director->isAnimating()) {
        // Nothing runs in the background: wait until the window speaks again, and count the
        // time away as none.
        stepClock_.stop();
        return kBackgroundWaitSeconds;
    }
    const double began = secondsNow();
    if (stepClock_.isStopped()) lastShown_ = began;
    const int steps = stepClock_.takeDueSteps(began);
    for (int step = 0; step < steps && isRunning(); ++step) {
        director->stepLogic();
        // Each step hands every input queued before it to the scene.
        inputsStepped_ = inputsTakenIn_;
    }
    bool presented = false;
    if (steps > 0) {
        // Only a frame that moved the world is drawn: a display faster than the steps shows the
        // last one on, and every frame drawn after an input has stepped it. The director
        // leaves out one that would look the same as the last.
        presented = director->drawFrame();
        const double shown = secondsNow();
        if (presented) {
            director->setMeasuredFrameTimes(shown - lastShown_, shown - began);
            lastShown_ = shown;
        }
        if (presentLog_.isOn())
            presentLog_.write(began, shown, director->getTotalFrames(), inputsTakenIn_, inputsStepped_, presented);
    }
    // An uncovered or resized window is shown the last frame again, fitted to its new size.
    if (!presented && windowNeedsShowing_) view->present();
    windowNeedsShowing_ = false;
    // Until the next step is due (a vertical-sync present may already have waited); an input
    // wakes the loop sooner, to be stepped at that time.
    return stepClock_.secondsUntilNextStep(secondsNow());
}

double Application::secondsNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Application::waitForEvent(double seconds) {
    // Whole milliseconds through the event queue, the rest slept finely.
    const int milliseconds = int(seconds * 1000);
    if (milliseconds > 0 && SDL_WaitEventTimeout(nullptr, milliseconds)) return;
    const double rest = seconds - milliseconds / 1000.0;
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
}

namespace {

bool isFullscreenKey(SDL_Keycode key, uint16_t modifiers) {
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    return key == SDLK_F11 || (enter && (modifiers & KMOD_ALT));
}

}  // namespace

void Application::handleEvent(const void* sdlEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    Director* director = Director::getInstance();
    RenderView* view = director->getRenderView();
    EventDispatcher* input = director->getEventDispatcher();
    switch (event.type) {
    case SDL_QUIT:
        quit();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            enterBackground();
        else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                 event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            enterForeground();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            windowNeedsShowing_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = true;
        input->queueTouch(0, TouchPhase::BEGAN,
                          view->windowPointToDesign(Vec2(event.button.x, event.button.y)));
        ++inputsTakenIn_;
        break;
    case SDL_MOUSEMOTION:
        if (!mouseDown_) break;
        input->queueTouch(0, TouchPhase::MOVED, view->windowPointToDesign(Vec2(event.motion.x, event.motion.y)));
        ++inputsTakenIn_;
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        input->queueTouch(0, TouchPhase::ENDED,
                          view->windowPointToDesign(Vec2(event.button.x, event.button.y)));
        ++inputsTakenIn_;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The desktop's fullscreen keys belong to the window, not to any screen: F11, and
        // Alt+Enter, which must not also press a panel's button.
        if (isFullscreenKey(event.key.keysym.sym, event.key.keysym.mod)) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat) view->setFullscreen(!view->isFullscreen());
            break;
        }
        if (const KeyCode key = keyCodeFromSdl(event.key.keysym.sym); key != KeyCode::UNKNOWN) {
            input->queueKey(key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            ++inputsTakenIn_;
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::BEGAN
                                 : event.type == SDL_FINGERUP   ? TouchPhase::ENDED
                                                                : TouchPhase::MOVED;
        // Id 0 is the mouse's.
        const int id = int(event.tfinger.fingerId % 1000000) + 1;
        input->queueTouch(id, phase,
                          view->normalisedWindowPointToDesign(Vec2(event.tfinger.x, event.tfinger.y)));
        ++inputsTakenIn_;
        break;
    }
    default:
        break;
    }
}

void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

bool Application::writeScreenshot() {
    Director* director = Director::getInstance();
    const std::string path = std::filesystem::absolute(run_.screenshot);
    bool written = false;
    director->captureScreen([&written](bool ok, const std::string&) { written = ok; }, path);
    director->finishCaptures();
    if (!written) log("Application: cannot write the screenshot %s", path.c_str());
    return written;
}

}  // namespace engine
