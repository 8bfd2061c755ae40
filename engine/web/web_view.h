#pragma once
// A web page shown as a node: the page is rendered off screen at the node's size in device
// pixels, and its picture is drawn like a sprite (position, anchor, z-order, visibility and the
// parent's transform all apply). The picture is copied from the page only when the page has
// changed since the last frame drawn. Touches that begin on a visible view are the page's: they
// reach it as the primary pointer button at the matching page point, and nothing under the
// view sees them.
//
// Only web pages load (http and https); any other URL is refused and reported as a failed load.
// Without a browser engine (see web_page.h) the first load is reported failed, once, and the
// view draws nothing.
//
// A view gets its page at its first load or script, not when it is made. A load asked for before
// the director has shown its first frame, while the browser engine is still to be started,
// begins in the frame after that one: starting the browser engine takes far longer than a
// frame, and the first picture of a run does not wait for pages that are not on it.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/web/web_page.h"

struct SDL_Surface;

namespace engine {

class Texture;
class TouchListener;

class WebView : public Node, private WebPageClient {
public:
    static WebView* create();
    ~WebView() override;

    void loadURL(const std::string& url);
    void reload();
    // Runs a script in the page; done (optional) gets whether it ran and its result as text.
    void evaluateJS(const std::string& script, WebPage::ScriptResult done = nullptr);
    // The page asked for last, or navigated to since.
    const std::string& getURL() const { return url_; }

    // Whether the page takes keyboard focus when tapped; taps reach it either way.
    void setFocusable(bool focusable);
    bool isFocusable() const { return focusable_; }

    using ShouldStartLoading = std::function<bool(WebView* view, const std::string& url)>;
    using LoadEvent = std::function<void(WebView* view, const std::string& url)>;
    // Asked before every navigation of the page (links, redirects, loads and reloads); without
    // one every web page may load.
    void setOnShouldStartLoading(ShouldStartLoading callback) { shouldStartLoading_ = std::move(callback); }
    void setOnDidFinishLoading(LoadEvent callback) { didFinishLoading_ = std::move(callback); }
    void setOnDidFailLoading(LoadEvent callback) { didFailLoading_ = std::move(callback); }

    // False until the first load, and when no browser engine is installed: the view stays empty.
    bool hasPage() const { return page_ != nullptr; }
    // A load or script result is still to come from the page.
    bool isBusy() const { return page_ && page_->isBusy(); }
    // The page's size in device pixels (the content size times the screen's scale).
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }

    void setContentSize(const Size& size) override;
    void onEnter() override;

protected:
    WebView() = default;
    bool init() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    bool pageShouldStartLoading(const std::string& url) override;
    void pageDidFinishLoading(const std::string& url) override;
    void pageDidFailLoading(const std::string& url) override;

    enum class Waiting { NOTHING, LOAD, RELOAD };

    void registerTouches();
    bool forwardTouch(PointerPhase phase, Vec2 worldPoint, bool mustBeInside);
    void reportMissingPage();
    // Makes the page, once; a load waiting for the first frame goes ahead now.
    void makePage();
    // True when what was asked waits for the frame after the first one instead.
    bool waitForFirstFrame(Waiting what);
    void startLoad();
    void startReload();

    std::unique_ptr<WebPage> page_;
    bool pageMade_ = false;
    Waiting waiting_ = Waiting::NOTHING;
    // The page paints into pagePixels_; the picture takes them over when they changed.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pagePixels_{nullptr, nullptr};
    std::shared_ptr<Texture> picture_;
    RefPtr<TouchListener> listener_;
    std::string url_;
    ShouldStartLoading shouldStartLoading_;
    LoadEvent didFinishLoading_;
    LoadEvent didFailLoading_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool focusable_ = true;
    bool missingPageReported_ = false;
    // Only a page that loaded is drawn: until then, and after a failed load, the browser's blank
    // canvas would show as a white box where the page should be.
    bool pageLoaded_ = false;
};

}  // namespace engine
