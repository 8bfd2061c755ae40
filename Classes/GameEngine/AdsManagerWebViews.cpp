// The web-view duties of AdsManager: the more-apps page, the icon strip and the web-view ads,
// and the call-backs their pages answer to.
#include <algorithm>
#include <cstdio>

#include "GameEngine/AdsManager.h"
#include "GameEngine/AdServerPage.h"
#include "app/Game.h"
#include "engine/app/render_view.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/scene/director.h"

namespace {

constexpr int WEB_VIEW_Z_ORDER = 10000;
constexpr float ICON_STRIP_HEIGHT = 100;
constexpr float MORE_APP_TOP_MARGIN = 50;

// Takes a view off the node it was shown on, saying so: a view is on one scene at a time.
void detachShown(engine::Node* view, const char* message) {
    if (!view->getParent()) return;
    engine::log("%s", message);
    view->removeFromParent();
}

// Hands a link that is not one of the ad server's pages to the device, which opens it outside
// the game; the view keeps its page.
bool followAdLink(const std::string& url) {
    if (isAdServerPage(url)) return true;
    engine::Device::openURL(url);
    return false;
}

}  // namespace

// Sets no start-loading call-back, so followAdLink is not applied here. The page lies under
// "/app", outside the "/ad" paths that check lets through.
void AdsManager::createMoreApp(const std::string& url) {
    moreAppView = engine::WebView::create();
    if (!moreAppView) return;
    moreAppView->setVisible(false);
    // The view stands on the bottom edge, so the margin stays free at the top: on a screen 960
    // high the page is 910 high.
    moreAppView->setContentSize({Game::SCREEN_SIZE.x, Game::SCREEN_SIZE.y - MORE_APP_TOP_MARGIN});
    moreAppView->setAnchorPoint({0.5f, 0});
    moreAppView->setPosition(Game::SCREEN_CENTER.x, 0);
    moreAppView->loadURL(url);
}

// node must not be null. A view still on an earlier scene is moved, in spite of the wording of the
// message.
void AdsManager::showMoreApp(engine::Node* node) {
    if (!moreAppView) return;
    detachShown(moreAppView.get(), "AdsManager: showMoreApp Error to add _moreApp to scene, already added.");
    node->addChild(moreAppView.get(), WEB_VIEW_Z_ORDER);
    moreAppView->setVisible(true);
}

void AdsManager::hideMoreApp() {
    if (!moreAppView || !moreAppView->isVisible()) return;
    moreAppView->setVisible(false);
    moreAppView->removeFromParent();
}

// Called from the manager's constructor, while getInstance() has no instance to return yet. The
// strip's call-backs therefore have to manage without the manager, as they do now.
void AdsManager::createWebViewIcon(const std::string& url) {
    webViewIconShown = false;
    webViewIconView = engine::WebView::create();
    if (!webViewIconView) return;
    webViewIconView->setVisible(false);
    webViewIconView->setFocusable(false);
    webViewIconView->setContentSize({Game::SCREEN_SIZE.x, ICON_STRIP_HEIGHT});
    webViewIconView->setOnShouldStartLoading(webViewIconShouldStartLoadWithRequest);
    webViewIconView->setOnDidFinishLoading(webViewIconDidFinishLoad);
    webViewIconView->setOnDidFailLoading(webViewIconDidFailLoad);
    webViewIconView->loadURL(url);
}

void AdsManager::showWebViewIcon(engine::Node* node, int gravity) {
    if (!webViewIconView) return;
    detachShown(webViewIconView.get(), "AdsManager: showWebViewAds Error to add WebViewAds to scene, already added.");
    // Lets closeHouseAds reveal the strip again after an overlay has covered it.
    webViewIconShown = true;
    // The anchor lies on the edge the strip touches. On a screen 960 high the bottom strip covers
    // 0 to 100 and the top one 860 to 960.
    if (gravity == BOTTOM) {
        webViewIconView->setAnchorPoint({0.5f, 0});
        webViewIconView->setPosition(Game::SCREEN_CENTER.x, 0);
    } else {
        webViewIconView->setAnchorPoint({0.5f, 1});
        webViewIconView->setPosition(Game::SCREEN_CENTER.x, Game::SCREEN_SIZE.y);
    }
    node->addChild(webViewIconView.get(), WEB_VIEW_Z_ORDER);
    webViewIconView->setVisible(true);
}

void AdsManager::hideWebViewIcon() {
    // Cleared even when there is no view, so that closing a house ad cannot bring the strip back.
    webViewIconShown = false;
    if (!webViewIconView) return;
    webViewIconView->setVisible(false);
    webViewIconView->removeFromParent();
}

void AdsManager::createWebViewAds(int index, const std::string& url, const engine::Size& size,
                                  const engine::Vec2& position) {
    if (index < 0) return;
    engine::WebView* view = engine::WebView::create();
    if (!view) return;
    view->setVisible(false);
    view->setTag(index);
    view->setContentSize(size);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(position);
    view->setOnShouldStartLoading(webViewAdsShouldStartLoadWithRequest);
    view->setOnDidFinishLoading(webViewAdsDidFinishLoad);
    view->setOnDidFailLoading(webViewAdsDidFailLoad);
    // An index past the end is appended: with two views, index 5 lands at 2. An index in use
    // pushes the views from there on up by one. The two lists below get their entry at the same
    // place, because all three are read with one index.
    const size_t at = std::min(size_t(index), webViewAds.size());
    webViewAds.insert(webViewAds.begin() + std::ptrdiff_t(at), view);
    webViewAdsShown.insert(webViewAdsShown.begin() + std::ptrdiff_t(std::min(at, webViewAdsShown.size())), false);
    webViewAdsReloads.insert(webViewAdsReloads.begin() + std::ptrdiff_t(std::min(at, webViewAdsReloads.size())),
                             PageRetry{});
    // Loading starts last, when the call-backs are set and the view is in the list; a report made
    // during this call can then already find its retry entry.
    view->loadURL(url);
}

// More than a getter: a view that is on a scene is taken off it, ready to be added elsewhere. Its
// shown flag does not change.
engine::WebView* AdsManager::getWebViewAds(int index) {
    if (index < 0 || size_t(index) >= webViewAds.size()) return nullptr;
    engine::WebView* view = webViewAds[size_t(index)].get();
    if (view && view->getParent()) {
        engine::log("AdsManager: getWebViewAds the WebViewAds already has a parent, to prevent multiple add, "
                    "remove from parent first.");
        view->removeFromParent();
    }
    return view;
}

void AdsManager::showWebViewAds(int index, engine::Node* node) {
    if (index < 0 || size_t(index) >= webViewAds.size() || !webViewAds[size_t(index)]) return;
    engine::WebView* view = webViewAds[size_t(index)].get();
    detachShown(view, "AdsManager: showWebViewAds Error to add WebViewAds to scene, already added.");
    webViewAdsShown[size_t(index)] = true;
    node->addChild(view, WEB_VIEW_Z_ORDER);
    view->setVisible(true);
}

void AdsManager::hideWebViewAds(int index) {
    if (index < 0 || size_t(index) >= webViewAds.size()) return;
    // Cleared so that closeHouseAds does not make the view visible again.
    webViewAdsShown[size_t(index)] = false;
    if (engine::WebView* view = webViewAds[size_t(index)].get()) {
        view->setVisible(false);
        view->removeFromParent();
    }
}

// The page's call-backs know only their view, so its index is found by comparing pointers. A view
// not in the list is ignored.
void AdsManager::scheduleWebViewAdsReload(engine::WebView* view) {
    for (size_t i = 0; i < webViewAds.size(); ++i)
        if (webViewAds[i].get() == view) webViewAdsReloads[i].failed();
}

void AdsManager::resetWebViewAdsReload(engine::WebView* view) {
    for (size_t i = 0; i < webViewAds.size(); ++i)
        if (webViewAds[i].get() == view) webViewAdsReloads[i].loaded();
}

bool AdsManager::isWebViewAdsReportLogged(engine::WebView* view) const {
    for (size_t i = 0; i < webViewAds.size(); ++i)
        if (webViewAds[i].get() == view) return webViewAdsReloads[i].isLogged();
    // A view not in the list has no retry under way, so its reports are logged.
    return true;
}

void AdsManager::processWebViewAdsReloads(float dt) {
    // due(dt) stands first because it counts the time down: each entry needs its dt in every
    // frame, whether or not its slot holds a view.
    for (size_t i = 0; i < webViewAdsReloads.size(); ++i)
        if (webViewAdsReloads[i].due(dt) && webViewAds[i]) webViewAds[i]->reload();
}

bool webViewIconShouldStartLoadWithRequest(engine::WebView*, const std::string& url) {
    engine::log("AdsManager: webViewIconShouldStartLoadWithRequest %s", url.c_str());
    return followAdLink(url);
}

void webViewIconDidFinishLoad(engine::WebView*, const std::string& url) {
    engine::log("AdsManager: webViewIconDidFinishLoad %s", url.c_str());
}

void webViewIconDidFailLoad(engine::WebView*, const std::string& url) {
    engine::log("AdsManager: webViewIconDidFailLoad %s", url.c_str());
}

bool webViewAdsShouldStartLoadWithRequest(engine::WebView* view, const std::string& url) {
    if (AdsManager::getInstance()->isWebViewAdsReportLogged(view))
        engine::log("AdsManager: webViewAdsShouldStartLoadWithRequest %s", url.c_str());
    return followAdLink(url);
}

// Ends any retry series, then fits the page to the view. The zoom is set anew after each load,
// since a reloaded page starts without it.
void webViewAdsDidFinishLoad(engine::WebView* view, const std::string& url) {
    engine::log("AdsManager: webViewAdsDidFinishLoad %s", url.c_str());
    AdsManager::getInstance()->resetWebViewAdsReload(view);
    // The page is laid out for half the view's width in design units, whatever the device's
    // pixel density: zoom it to fill the view's width on this screen.
    engine::Director* director = engine::Director::getInstance();
    const float contentWidth = view->getContentSize().width;
    const float windowWidth = director->getWinSize().width;
    const engine::RenderView* renderView = director->getRenderView();
    const float frameWidth = renderView ? renderView->getFrameSize().width : windowWidth;
    // The view's width in real pixels. With a view and window 640 wide and a frame of 1080, this
    // is 1080; at a devicePixelRatio of 3 the script computes 1080 / (640 * 1.5) = 1.125, which
    // stretches a 320-wide layout to the 360 CSS pixels available. Without a render view the two
    // widths cancel out and the view's own width is used.
    const float pixelWidth = contentWidth / windowWidth * frameWidth;
    char zoom[256];
    std::snprintf(zoom, sizeof zoom,
                  "javascript:(function() { document.body.style.zoom = (%f / (%f * (window.devicePixelRatio / 2))); })()",
                  pixelWidth, contentWidth);
    view->evaluateJS(zoom);
    // Stops the page from scrolling under the finger. It relies on the page itself providing "$".
    view->evaluateJS("javascript:(function() { $('body').bind('touchmove', function(e) { e.preventDefault() }) })()");
}

void webViewAdsDidFailLoad(engine::WebView* view, const std::string& url) {
    AdsManager* ads = AdsManager::getInstance();
    // Asked before the failure is recorded below: recording it first would make the first failure
    // look like part of a retry series and keep it out of the log.
    if (ads->isWebViewAdsReportLogged(view)) engine::log("AdsManager: webViewAdsDidFailLoad %s", url.c_str());
    ads->scheduleWebViewAdsReload(view);
}
