#include "engine/scene/director.h"

#include <SDL_surface.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/action/action_manager.h"
#include "engine/app/render_view.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/fixed_step.h"
#include "engine/base/journal.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/font_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/stats_overlay.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/capture_writer.h"
#include "engine/scene/fade_transition.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/storage/file_utils.h"

namespace engine {

Director* Director::getInstance() {
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() = default;

void Director::setRenderView(std::unique_ptr<RenderView> view) { renderView_ = std::move(view); }

Size Director::getVisibleSize() const {
    return renderView_ ? renderView_->getVisibleSize() : Size(640, 960);
}

Vec2 Director::getVisibleOrigin() const {
    return renderView_ ? renderView_->getVisibleOrigin() : Vec2();
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_) {
        log("Director: runWithScene while a scene runs; replacing it");
    }
    replaceScene(scene);
    setNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with no scene ignored");
        return;
    }
    auto* runningFade = dynamic_cast<FadeTransition*>(runningScene_.get());
    if (!runningFade || runningFade->getInScene() != scene) sceneChangeAskedAtFrame_ = totalFrames_;
    nextScene_ = scene;
}

void Director::setNotificationNode(Node* node) {
    if (notificationNode_) {
        notificationNode_->onExitTransitionDidStart();
        notificationNode_->onExit();
        notificationNode_->cleanup();
    }
    notificationNode_ = node;
    if (notificationNode_) {
        notificationNode_->onEnter();
        notificationNode_->onEnterTransitionDidFinish();
    }
}

double Director::getGameTime() const {
    // From the frame count, not a running sum: exact at every whole number of frames.
    return static_cast<double>(totalFrames_) / 60.0;
}

void Director::setNextScene() {
    RefPtr<Scene> incoming = std::move(nextScene_);
    nextScene_ = nullptr;
    auto* runningFade = dynamic_cast<FadeTransition*>(runningScene_.get());
    if (runningFade && runningFade->getInScene() == incoming.get()) {
        // The fade is over: it already entered the incoming scene and exited the old one.
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_ = incoming;
        sceneChangeOver_ = true;
        return;
    }
    // A fade shows the old scene while it darkens and exits it itself.
    const bool incomingIsFade = dynamic_cast<FadeTransition*>(incoming.get()) != nullptr;
    if (runningScene_ && !incomingIsFade) {
        if (!runningFade) runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = incoming;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
    if (!incomingIsFade) sceneChangeOver_ = true;
}

int Director::addFrameService(std::function<void()> service) {
    frameServices_.emplace_back(++lastFrameServiceId_, std::move(service));
    return lastFrameServiceId_;
}

void Director::removeFrameService(int id) {
    std::erase_if(frameServices_, [id](const auto& service) { return service.first == id; });
}

void Director::stepFrame() {
    stepLogic();
    drawFrame();
}

void Director::stepLogic() {
    deliverCaptures(false);
    if (animating_) {
        eventDispatcher_->dispatchQueuedTouches(runningScene_.get());
        eventDispatcher_->dispatchQueuedKeys(runningScene_.get());
        // By index: a service may add another while it runs.
        for (size_t i = 0; i < frameServices_.size(); ++i) frameServices_[i].second();
        MainThread::runPending();
        actionManager_->update(kFixedStep);
        scheduler_->update(kFixedStep);
        if (runningScene_) runningScene_->stepPhysics(kFixedStep);
        if (nextScene_) setNextScene();
        ++totalFrames_;
        TextureCache::getInstance()->setFrame(totalFrames_);
        FontCache::getInstance()->setFrame(totalFrames_);
        Journal::setGameTime(getGameTime());
    }
    AutoreleasePool::getInstance()->clear();
    if (sceneChangeOver_) {
        // After the pool: the scene let go of is gone, with what it held.
        sceneChangeOver_ = false;
        TextureCache::getInstance()->removeUnusedTextures(sceneChangeAskedAtFrame_);
        FontCache::getInstance()->removeUnusedFonts(sceneChangeAskedAtFrame_);
    }
}

bool Director::drawFrame() {
    if (!animating_ && !capturePending_) return false;
    if (!renderView_ || !renderView_->getRenderer()) {
        if (capturePending_) finishCapture();
        return false;
    }
    Renderer& renderer = *renderView_->getRenderer();
    std::optional<SDL_Rect> partly;
    if (leavesOutUnchangedFrames_) {
        // The scene is walked once, noting its draws; only what changed is drawn, from them.
        const std::optional<SDL_Rect> changed = changedSinceShown(renderer);
        // Nothing that shows changed (say, a picture moved about outside the frame).
        if ((!changed || SDL_RectEmpty(&*changed)) && !capturePending_) return false;
        // A capture is of the whole frame: the file is read from all of it.
        if (changed && !capturePending_) partly = changed;
        if (partly) renderer.beginFrame(*partly);
        else renderer.beginFrame();
        renderer.replay(shownDraws_);
        // Some picture partly or wholly outside the part drawn now looks a little different from
        // the part kept: the next frame is drawn whole.
        if (partly && renderer.copiesChangedOutsideDrawn()) shownWhole_ = false;
    } else {
        renderer.beginFrame();
        visitAll(renderer);
        shownWhole_ = false;
    }
    renderer.endFrame();
    if (capturePending_) finishCapture();
    renderView_->present(partly ? &*partly : nullptr);
    return true;
}

void Director::visitAll(Renderer& renderer) {
    if (runningScene_) runningScene_->visit(renderer, AffineTransform::identity(), 255);
    if (notificationNode_) notificationNode_->visit(renderer, AffineTransform::identity(), 255);
    if (displayStats_) {
        if (!statsOverlay_) statsOverlay_ = std::make_unique<StatsOverlay>();
        statsOverlay_->draw(renderer, measuredFrameInterval_, measuredFrameCost_,
                            runningScene_ ? runningScene_->countNodes() : 0);
    }
}

namespace {

bool sameRect(const Rect& one, const Rect& other) { return one.origin == other.origin && one.size == other.size; }

bool sameDraw(const DrawCall& one, const DrawCall& other) {
    const AffineTransform& m = one.toPixels;
    const AffineTransform& n = other.toPixels;
    return one.texture == other.texture && one.textureStamp == other.textureStamp &&
           sameRect(one.sourceRect, other.sourceRect) && sameRect(one.rect, other.rect) &&
           m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty &&
           one.color == other.color && one.flippedX == other.flippedX && one.flippedY == other.flippedY &&
           one.clipped == other.clipped && (!one.clipped || SDL_RectEquals(&one.clip, &other.clip));
}

// The frame pixels a draw may change: its quad's bounding box, grown by the smooth edge a turned
// picture draws a picture pixel beyond its quad and by pixels for rounding, inside its clip.
SDL_Rect reachOf(const DrawCall& draw) {
    const AffineTransform& m = draw.toPixels;
    const Vec2 corners[4] = {
        m.apply(draw.rect.origin), m.apply({draw.rect.origin.x + draw.rect.size.width, draw.rect.origin.y}),
        m.apply({draw.rect.origin.x, draw.rect.origin.y + draw.rect.size.height}),
        m.apply({draw.rect.origin.x + draw.rect.size.width, draw.rect.origin.y + draw.rect.size.height})};
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    float picturePixel = 1;
    if (draw.texture && draw.sourceRect.size.width > 0 && draw.sourceRect.size.height > 0)
        picturePixel = std::max({picturePixel, std::hypot(m.a, m.b) * draw.rect.size.width / draw.sourceRect.size.width,
                                 std::hypot(m.c, m.d) * draw.rect.size.height / draw.sourceRect.size.height});
    // One pixel more than the renderer's own reach for a turned picture can come to.
    const float grow = 2 + std::ceil(picturePixel);
    SDL_Rect reach{int(std::floor(left - grow)), int(std::floor(top - grow)), 0, 0};
    reach.w = int(std::ceil(right + grow)) - reach.x;
    reach.h = int(std::ceil(bottom + grow)) - reach.y;
    if (draw.clipped && !SDL_IntersectRect(&draw.clip, &reach, &reach)) return {0, 0, 0, 0};
    return reach;
}

void addTo(SDL_Rect& changed, const SDL_Rect& reach) {
    if (SDL_RectEmpty(&reach)) return;
    if (SDL_RectEmpty(&changed)) changed = reach;
    else SDL_UnionRect(&changed, &reach, &changed);
}

}  // namespace

std::optional<SDL_Rect> Director::changedSinceShown(Renderer& renderer) {
    // Walking the scene to learn what it would draw costs a small part of drawing it.
    nextDraws_.clear();
    renderer.setDrawLog(&nextDraws_);
    renderer.setRecordOnly(true);
    visitAll(renderer);
    renderer.setRecordOnly(false);
    renderer.setDrawLog(nullptr);
    const Size frame = renderView_->getFrameSize();
    const SDL_Rect wholeFrame{0, 0, int(frame.width), int(frame.height)};
    std::optional<SDL_Rect> changed;
    if (!shownWhole_) {
        // Nothing was shown yet, or not all of the frame in memory is the frame last shown.
        changed = wholeFrame;
    } else {
        // The draws both frames begin and end with are the same; what lies between changed,
        // where it was and where it is now.
        const size_t shown = shownDraws_.size(), next = nextDraws_.size();
        size_t first = 0;
        while (first < shown && first < next && sameDraw(shownDraws_[first], nextDraws_[first])) ++first;
        size_t shownEnd = shown, nextEnd = next;
        while (shownEnd > first && nextEnd > first && sameDraw(shownDraws_[shownEnd - 1], nextDraws_[nextEnd - 1])) {
            --shownEnd;
            --nextEnd;
        }
        if (first == shown && first == next) return std::nullopt;
        SDL_Rect reach{0, 0, 0, 0};
        for (size_t i = first; i < shownEnd; ++i) addTo(reach, reachOf(shownDraws_[i]));
        for (size_t i = first; i < nextEnd; ++i) addTo(reach, reachOf(nextDraws_[i]));
        SDL_Rect inFrame{0, 0, 0, 0};
        SDL_IntersectRect(&reach, &wholeFrame, &inFrame);
        changed = inFrame;
    }
    std::swap(nextDraws_, shownDraws_);
    shownWhole_ = true;
    return changed;
}

void Director::captureScreen(std::function<void(bool, const std::string&)> callback,
                             const std::string& filename) {
    captureCallback_ = std::move(callback);
    capturePath_ = !filename.empty() && filename.front() == '/'
                       ? filename
                       : FileUtils::getInstance()->getWritablePath() + filename;
    capturePending_ = true;
}

void Director::finishCapture() {
    capturePending_ = false;
    // Moved out first: the call-back may ask for another capture.
    auto callback = std::move(captureCallback_);
    captureCallback_ = nullptr;
    // The frame is copied as it is, into a buffer the writer keeps; its worker puts the bytes in
    // the PNG's order as it encodes them.
    if (renderView_ && renderView_->getRenderer()) {
        const Size size = renderView_->getFrameSize();
        SDL_Surface* frame = captureWriter().frameBuffer(int(size.width), int(size.height));
        if (frame && renderView_->copyFrame(*frame)) {
            captureWriter_->write(frame, capturePath_, std::move(callback));
            return;
        }
        SDL_FreeSurface(frame);
    }
    log("Director: nothing rendered to capture into %s", capturePath_.c_str());
    if (callback) callback(false, capturePath_);
}

CaptureWriter& Director::captureWriter() {
    if (!captureWriter_) {
        const Size size = renderView_ ? renderView_->getFrameSize() : Size();
        captureWriter_ = std::make_unique<CaptureWriter>(int(size.width), int(size.height));
    }
    return *captureWriter_;
}

void Director::prepareCapture() {
    if (renderView_ && renderView_->getRenderer()) captureWriter();
}

void Director::whenCapturesWritten(std::function<void()> then) {
    if (!capturePending_ && (!captureWriter_ || !captureWriter_->busy())) {
        then();
        return;
    }
    afterCaptures_.push_back(std::move(then));
}

void Director::finishCaptures() {
    if (capturePending_) drawFrame();
    deliverCaptures(true);
}

void Director::deliverCaptures(bool wait) {
    if (captureWriter_) captureWriter_->deliver(wait);
    if (afterCaptures_.empty() || capturePending_ || (captureWriter_ && captureWriter_->busy())) return;
    auto waiting = std::move(afterCaptures_);
    afterCaptures_.clear();
    for (auto& then : waiting) then();
}

void Director::reset() {
    // Files asked for are still written; their call-backs go with the rest of the state.
    if (captureWriter_) captureWriter_->deliver(true);
    afterCaptures_.clear();
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
    }
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    setNotificationNode(nullptr);
    AutoreleasePool::getInstance()->clear();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    scheduler_ = std::make_unique<Scheduler>();
    statsOverlay_.reset();
    // With the scenes gone, the pictures only the cache holds go before the renderer: a
    // renderer that goes reads back the copies it still has, which at the end of a run would
    // read every picture of the last scene for nothing.
    TextureCache::getInstance()->removeUnusedTextures(std::numeric_limits<uint64_t>::max());
    renderView_.reset();
    animationInterval_ = 1.0 / 60.0;
    displayStats_ = false;
    animating_ = true;
    totalFrames_ = 0;
    sceneChangeAskedAtFrame_ = 0;
    sceneChangeOver_ = false;
    TextureCache::getInstance()->setFrame(0);
    Journal::setGameTime(0);
    captureCallback_ = nullptr;
    capturePending_ = false;
    leavesOutUnchangedFrames_ = false;
    shownDraws_.clear();
    shownWhole_ = false;
    // Posted for the run that ended (a link's trip out of the game, a platform's event): the
    // next run on this director must not hear it in its first frame.
    MainThread::dropPending();
}

}  // namespace engine
