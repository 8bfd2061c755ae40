#include "engine/web/web_view.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/touch.h"
#include "engine/input/touch_listener.h"
#include "engine/network/url.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/web/web_module.h"

namespace engine {

namespace {

// Pages may only come from the web: no files, no data of the game, no other handlers.
bool isWebPage(const std::string& url) {
    const auto parsed = Url::parse(url);
    return parsed && (parsed->scheme == "http" || parsed->scheme == "https");
}

float screenScale() {
    const RenderView* view = Director::getInstance()->getRenderView();
    return view ? view->getScale() : 1.0f;
}

// The views whose first load waits for the first frame to be shown. Never destroyed: views
// held by other statics may go after it at exit.
std::vector<WebView*>& viewsWaiting() {
    static auto* views = new std::vector<WebView*>();
    return *views;
}

}  // namespace

WebView* WebView::create() {
    auto* view = new WebView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

WebView::~WebView() {
    std::erase(viewsWaiting(), this);
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

bool WebView::init() {
    if (!Node::init()) return false;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        return forwardTouch(PointerPhase::PRESSED, touch->getLocation(), true);
    };
    listener_->onTouchMoved = [this](Touch* touch, Event*) {
        forwardTouch(PointerPhase::MOVED, touch->getLocation(), false);
    };
    const auto release = [this](Touch* touch, Event*) {
        forwardTouch(PointerPhase::RELEASED, touch->getLocation(), false);
    };
    listener_->onTouchEnded = release;
    listener_->onTouchCancelled = release;
    return true;
}

void WebView::onEnter() {
    // Taking the view off its parent drops its listener; every new parent gets it back.
    registerTouches();
    Node::onEnter();
}

void WebView::registerTouches() {
    if (listener_->isRegistered()) return;
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void WebView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    const float scale = screenScale();
    pixelsWide_ = std::max(1, int(std::lround(size.width * scale)));
    pixelsHigh_ = std::max(1, int(std::lround(size.height * scale)));
    picture_.reset();
    if (page_) page_->resize(pixelsWide_, pixelsHigh_);
}

void WebView::makePage() {
    if (pageMade_) return;
    pageMade_ = true;
    std::erase(viewsWaiting(), this);
    if (const WebPageMaker& maker = webPageMaker()) page_ = maker(*this);
    if (page_) {
        // What was set before the page was there.
        if (pixelsWide_ > 0) page_->resize(pixelsWide_, pixelsHigh_);
        page_->setFocusable(focusable_);
    }
    const Waiting waited = std::exchange(waiting_, Waiting::NOTHING);
    if (waited == Waiting::LOAD) startLoad();
    if (waited == Waiting::RELOAD) startReload();
}

bool WebView::waitForFirstFrame(Waiting what) {
    if (pageMade_ || !webModuleIsUntried() || Director::getInstance()->getTotalFrames() > 0) return false;
    // A reload asked for after a load still waiting is that load.
    if (waiting_ == Waiting::NOTHING || what == Waiting::LOAD) waiting_ = what;
    std::vector<WebView*>& views = viewsWaiting();
    if (std::find(views.begin(), views.end(), this) != views.end()) return true;
    views.push_back(this);
    static bool serviceAdded = false;
    if (!serviceAdded) {
        serviceAdded = true;
        // Runs at the start of every frame: from the second on, the first one has been shown.
        Director::getInstance()->addFrameService([] {
            if (viewsWaiting().empty() || Director::getInstance()->getTotalFrames() == 0) return;
            const std::vector<WebView*> views = std::exchange(viewsWaiting(), {});
            for (WebView* view : views) view->makePage();
        });
    }
    return true;
}

void WebView::loadURL(const std::string& url) {
    url_ = url;
    if (waitForFirstFrame(Waiting::LOAD)) return;
    makePage();
    startLoad();
}

void WebView::startLoad() {
    if (!page_) {
        reportMissingPage();
        return;
    }
    if (!isWebPage(url_)) {
        log("WebView: %s is not a web page; not loaded", url_.c_str());
        pageDidFailLoading(url_);
        return;
    }
    page_->load(url_);
}

void WebView::reload() {
    if (waitForFirstFrame(Waiting::RELOAD)) return;
    makePage();
    startReload();
}

void WebView::startReload() {
    if (!page_) {
        reportMissingPage();
        return;
    }
    page_->reload();
}

void WebView::evaluateJS(const std::string& script, WebPage::ScriptResult done) {
    makePage();
    if (page_) {
        page_->evaluate(script, std::move(done));
    } else if (done) {
        done(false, "");
    }
}

void WebView::setFocusable(bool focusable) {
    focusable_ = focusable;
    if (page_) page_->setFocusable(focusable);
}

void WebView::reportMissingPage() {
    // The owner hears once that nothing will show; later loads are quiet, so an owner that
    // retries on failure does not fill the log.
    if (missingPageReported_) return;
    missingPageReported_ = true;
    log("WebView: no browser engine; %s stays empty", url_.c_str());
    if (didFailLoading_) didFailLoading_(this, url_);
}

bool WebView::pageShouldStartLoading(const std::string& url) {
    const bool allowed = !shouldStartLoading_ || shouldStartLoading_(this, url);
    // Asked first, so that the owner may hand a link it does not load here to someone else.
    if (!allowed) return false;
    if (!isWebPage(url)) {
        log("WebView: %s is not a web page; not loaded", url.c_str());
        return false;
    }
    url_ = url;
    return true;
}

void WebView::pageDidFinishLoading(const std::string& url) {
    pageLoaded_ = true;
    if (didFinishLoading_) didFinishLoading_(this, url);
}

void WebView::pageDidFailLoading(const std::string& url) {
    pageLoaded_ = false;
    if (didFailLoading_) didFailLoading_(this, url);
}

bool WebView::forwardTouch(PointerPhase phase, Vec2 worldPoint, bool mustBeInside) {
    if (!page_) return false;
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    if (mustBeInside && (local.x < 0 || local.y < 0 || local.x >= size.width || local.y >= size.height))
        return false;
    if (size.width <= 0 || size.height <= 0) return false;
    // Node space has its origin bottom-left and y up; the page's is top-left, y down, in pixels.
    page_->pointer(phase, local.x * pixelsWide_ / size.width, (size.height - local.y) * pixelsHigh_ / size.height);
    return true;
}

void WebView::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) {
    if (!page_) return;
    if (!picture_) {
        // Made at the first draw after a change of size: blank until the page has painted.
        pagePixels_ = {SDL_CreateRGBSurfaceWithFormat(0, pixelsWide_, pixelsHigh_, 32, SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface};
        SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, pixelsWide_, pixelsHigh_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!pagePixels_ || !blank) {
            if (blank) SDL_FreeSurface(blank);
            return;
        }
        SDL_FillRect(pagePixels_.get(), nullptr, 0);
        SDL_FillRect(blank, nullptr, 0);
        picture_ = std::make_shared<Texture>(blank);
    }
    if (page_->copyIfChanged(pagePixels_.get())) picture_->replacePixels(*pagePixels_);
    if (!pageLoaded_) return;
    const Color3B& c = getColor();
    const Size& size = getContentSize();
    renderer.drawTexture(*picture_, Rect(0, 0, float(pixelsWide_), float(pixelsHigh_)),
                         Rect(0, 0, size.width, size.height), nodeToWorld, {c.r, c.g, c.b, opacity}, false, false);
}

}  // namespace engine
