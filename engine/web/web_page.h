#pragma once
// What a web view shows: one page of a browser engine, drawn off screen. The web view node
// (web_view.h) owns its page and hears from it through WebPageClient; the pages come from the
// browser engine's module (web_module.h), loaded at the first load of a web view. Where there
// is none (no display, no module, or a program that names none) web views stay empty and say
// so once.
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class WebPageClient {
public:
    virtual ~WebPageClient() = default;
    // Every navigation of the page's main frame, before it starts; false keeps the page.
    virtual bool pageShouldStartLoading(const std::string& url) = 0;
    virtual void pageDidFinishLoading(const std::string& url) = 0;
    virtual void pageDidFailLoading(const std::string& url) = 0;
};

enum class PointerPhase { PRESSED, MOVED, RELEASED };

class WebPage {
public:
    using ScriptResult = std::function<void(bool ok, const std::string& result)>;

    virtual ~WebPage() = default;
    virtual void load(const std::string& url) = 0;
    virtual void reload() = 0;
    virtual void evaluate(const std::string& script, ScriptResult done) = 0;
    // The page's size in device pixels.
    virtual void resize(int width, int height) = 0;
    virtual void setFocusable(bool focusable) = 0;
    // The primary button at a point of the page, in device pixels from its top-left.
    virtual void pointer(PointerPhase phase, double x, double y) = 0;
    // Paints the page into a 32-bit ARGB surface of the page's size when it changed since the
    // last copy; false (and the surface untouched) when nothing changed.
    virtual bool copyIfChanged(SDL_Surface* target) = 0;
    // A load or a script result is still to come.
    virtual bool isBusy() const = 0;
};

using WebPageMaker = std::function<std::unique_ptr<WebPage>(WebPageClient& client)>;

}  // namespace engine
