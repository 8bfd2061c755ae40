#pragma once
// What a web-view test needs: a private X server (the browser engine draws only with a display,
// even off screen), the browser engine's module of this build loaded on it, as the game loads
// it, a headless director of a phone
// screen, and frames stepped until something has happened. While a page is still loading or a
// script result is due, each step waits for the browser engine's next message instead of
// spinning; a wake-up bounds every wait, so a page that never answers fails the test.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/headless_harness.h"
#include "engine/web/web_view.h"
#include "engine/web/web_module.h"
#include "tests/support/virtual_display.h"

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One server for the whole process: GTK keeps its connection until the process ends.
        static VirtualDisplay display;
        ASSERT_FALSE(display.name().empty()) << "Xvfb could not start";
        setenv("DISPLAY", display.name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        engine::setWebModulePath(WIG_WEB_MODULE);
        ASSERT_TRUE(engine::webPageMaker());
    }

    // Steps frames until done() holds; false when it never did within the bound.
    bool stepUntil(const std::function<bool()>& done, int mostFrames = 60 * 600) {
        for (int frame = 0; frame < mostFrames; ++frame) {
            if (done()) return true;
            harness_.step();
            if (!done() && anyBusy()) waitForPages();
        }
        return done();
    }
    // The same for what a page answers while it is not loading (a link it asks to follow):
    // every frame waits for the page's next message.
    bool stepUntilPageAnswers(const std::function<bool()>& done, int mostFrames = 600) {
        for (int frame = 0; frame < mostFrames; ++frame) {
            if (done()) return true;
            harness_.step();
            if (!done()) waitForPages(100);
        }
        return done();
    }

    // Steps frames until the views have nothing more to do and their pictures are drawn.
    void settle(int frames = 30) {
        stepUntil([this] { return !anyBusy(); });
        for (int i = 0; i < frames; ++i) {
            waitForPages(20);
            harness_.step();
        }
    }

    void watch(engine::WebView* view) { watched_.push_back(view); }

    // A script's result as text, once the page has answered.
    std::string evaluate(engine::WebView* view, const std::string& script) {
        std::string result = "(no answer)";
        bool answered = false;
        view->evaluateJS(script, [&](bool, const std::string& text) {
            result = text;
            answered = true;
        });
        stepUntil([&] { return answered; });
        return result;
    }
    // Input reaches a page on its own way, not in step with scripts: asks again, a bounded
    // number of times, until the page's answer is the one wanted.
    std::string evaluateUntil(engine::WebView* view, const std::string& script, const std::string& wanted) {
        std::string result;
        for (int attempt = 0; attempt < 100 && result != wanted; ++attempt) {
            result = evaluate(view, script);
            harness_.step();
        }
        return result;
    }

    engine::HeadlessHarness harness_;

private:
    bool anyBusy() const {
        for (engine::WebView* view : watched_)
            if (view->isBusy()) return true;
        return false;
    }
    // Dispatches the browser engine's next message, or returns after the wake-up.
    static void waitForPages(unsigned wakeUpMilliseconds = 2000) {
        bool woken = false;
        const guint wakeUp = g_timeout_add(wakeUpMilliseconds, [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        }, &woken);
        g_main_context_iteration(nullptr, TRUE);
        if (!woken) g_source_remove(wakeUp);
    }

    std::vector<engine::WebView*> watched_;
};

// A small web server of fixed pages on 127.0.0.1 (a free port), for the engine's own tests.
class PageServer {
public:
    PageServer() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex_);
            requested_.push_back(request.path);
            const auto page = pages_.find(request.path);
            if (page == pages_.end()) {
                response.status = 404;
                return;
            }
            response.status = page->second.status;
            response.set_content(page->second.body, "text/html; charset=utf-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping a server that has not begun to listen would leave it listening for good.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~PageServer() {
        server_.stop();
        thread_.join();
    }

    void add(const std::string& path, const std::string& html, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        pages_[path] = {status, html};
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> requested() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requested_;
    }

private:
    struct Page {
        int status;
        std::string body;
    };
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Page> pages_;
    std::vector<std::string> requested_;
};
