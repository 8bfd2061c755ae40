// The engine's web view on a real browser engine: pages load from a local server, their picture
// is drawn where the node is, navigations are asked for, taps reach the page at the matching
// point, and only web pages ever load.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/captured_frame.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"
#include "tests/web/web_test_support.h"

namespace {

using engine::WebView;

// A blue page with a red square link in its top-left corner; the page records where each
// press landed, in page pixels.
const std::string PAGE = R"(<!doctype html><html><body style="margin:0;background:#2080c0">
<a href="/second" style="position:absolute;left:0;top:0;width:100px;height:100px;display:block;background:#c02020"></a>
<script>window.presses = []; document.addEventListener('mousedown', function(e) { presses.push(e.clientX + ',' + e.clientY); });</script>
</body></html>)";
const std::string SECOND = R"(<!doctype html><html><body style="margin:0;background:#20c040">second</body></html>)";

// While it lives, what this process and the ones it starts write to standard error goes to a
// file instead.
class StandardErrorInFile {
public:
    explicit StandardErrorInFile(const std::string& path) : kept_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StandardErrorInFile() {
        std::fflush(stderr);
        dup2(kept_, STDERR_FILENO);
        close(kept_);
    }
    StandardErrorInFile(const StandardErrorInFile&) = delete;
    StandardErrorInFile& operator=(const StandardErrorInFile&) = delete;

private:
    int kept_;
};

struct Events {
    std::vector<std::string> asked, finished, failed;
};

class WebViewTest : public WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        server_.add("/page", PAGE);
        server_.add("/second", SECOND);
        server_.add("/broken", "<p>error</p>", 500);
        scene_ = engine::Scene::create();
        harness_.runScene(scene_);
        view_ = WebView::create();
        // 200 x 100 units at the bottom-left corner of a 1080-pixel-wide phone: 338 x 169 pixels.
        view_->setContentSize({200, 100});
        view_->setPosition(0, 0);
        view_->setOnShouldStartLoading([this](WebView*, const std::string& url) {
            events_.asked.push_back(url);
            return allowLinks_ || url == server_.url("/page");
        });
        view_->setOnDidFinishLoading([this](WebView*, const std::string& url) { events_.finished.push_back(url); });
        view_->setOnDidFailLoading([this](WebView*, const std::string& url) { events_.failed.push_back(url); });
        scene_->addChild(view_, 10);
        watch(view_);
    }

    std::string evaluate(const std::string& script) { return WebTest::evaluate(view_, script); }

    void loadPage() {
        view_->loadURL(server_.url("/page"));
        ASSERT_TRUE(stepUntil([this] { return !events_.finished.empty(); }));
        settle();
    }

    PageServer server_;
    engine::Scene* scene_ = nullptr;
    WebView* view_ = nullptr;
    Events events_;
    bool allowLinks_ = false;
};

TEST_F(WebViewTest, LoadsAPageAndDrawsItWhereTheNodeIs) {
    loadPage();
    EXPECT_EQ(events_.finished, std::vector<std::string>{server_.url("/page")});
    EXPECT_EQ(events_.asked, std::vector<std::string>{server_.url("/page")});
    EXPECT_EQ(view_->getPixelsWide(), 338);
    EXPECT_EQ(view_->getPixelsHigh(), 169);
    TempDirectory dir;
    CapturedFrame frame(harness_, dir.path() + "frame.png");
    ASSERT_TRUE(frame);
    // The frame is 1920 pixels high, y down: the view covers rows 1751 to 1919.
    EXPECT_EQ(frame.at(20, 1760), 0xffc02020u) << "the link square, top-left of the page";
    EXPECT_EQ(frame.at(300, 1900), 0xff2080c0u) << "the page's background";
    EXPECT_EQ(frame.at(300, 1700), 0xff000000u) << "above the view nothing is drawn";
    view_->setVisible(false);
    CapturedFrame hidden(harness_, dir.path() + "hidden.png");
    EXPECT_EQ(hidden.at(300, 1900), 0xff000000u);
}

TEST_F(WebViewTest, ATapReachesThePageAtTheMatchingPoint) {
    loadPage();
    // Node point (150, 50): x 150 x 1.6875 = 253.1 pixels; y from the top (100 - 50) x 1.6875 = 84.4.
    harness_.tap({150, 50});
    EXPECT_EQ(evaluateUntil(view_, "presses.join(';')", "253,84"), "253,84");
}

TEST_F(WebViewTest, ARefusedLinkKeepsThePageAndAnAllowedOneNavigates) {
    loadPage();
    harness_.tap({20, 80});
    ASSERT_TRUE(stepUntil([this] { return events_.asked.size() == 2; }));
    EXPECT_EQ(events_.asked.back(), server_.url("/second"));
    settle();
    EXPECT_EQ(events_.finished.size(), 1u);
    EXPECT_EQ(evaluate("location.pathname"), "/page");

    allowLinks_ = true;
    harness_.tap({20, 80});
    ASSERT_TRUE(stepUntil([this] { return events_.finished.size() == 2; }));
    EXPECT_EQ(events_.finished.back(), server_.url("/second"));
    EXPECT_EQ(view_->getURL(), server_.url("/second"));
}

TEST_F(WebViewTest, AnErrorAnswerOrNoServerIsAFailedLoad) {
    view_->setOnShouldStartLoading(nullptr);
    std::string nobody;
    {
        PageServer gone;
        nobody = gone.url("/ad");
    }
    view_->loadURL(nobody);
    ASSERT_TRUE(stepUntil([this] { return events_.failed.size() == 1; }));
    EXPECT_EQ(events_.failed.back(), nobody);

    view_->loadURL(server_.url("/broken"));
    ASSERT_TRUE(stepUntil([this] { return events_.failed.size() == 2; }));
    EXPECT_EQ(events_.failed.back(), server_.url("/broken"));
    settle();
    EXPECT_TRUE(events_.finished.empty());
    // A view whose page failed shows nothing, not the browser's blank page.
    TempDirectory dir;
    CapturedFrame frame(harness_, dir.path() + "failed.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame.at(300, 1900), 0xff000000u);
}

TEST_F(WebViewTest, OnlyWebPagesLoadAndAPageCannotReadFiles) {
    TempDirectory dir;
    const std::string secret = dir.path() + "secret.txt";
    std::ofstream(secret) << "the player's saves";
    view_->setOnShouldStartLoading(nullptr);
    view_->loadURL("file://" + secret);
    EXPECT_EQ(events_.failed, std::vector<std::string>{"file://" + secret});

    loadPage();
    const std::string read = "(function() { try { var r = new XMLHttpRequest(); r.open('GET', 'file://" + secret +
                             "', false); r.send(); return 'read: ' + r.responseText; } catch (e) { return 'refused'; } })()";
    EXPECT_EQ(evaluate(read), "refused");
    // A page that sends itself to a file is stopped before it leaves.
    evaluate("location.href = 'file://" + secret + "'; 'sent'");
    settle();
    EXPECT_EQ(evaluate("location.pathname"), "/page");
}

TEST_F(WebViewTest, AScriptGivesItsResultAsText) {
    loadPage();
    EXPECT_EQ(evaluate("javascript:(function() { document.body.style.zoom = 1.5; return document.body.style.zoom; })()"),
              "1.5");
    EXPECT_EQ(evaluate("6 * 7"), "42");
}

// The page's process starts (and the page loads) without looking for the desktop's accessibility
// bus, which an X server of its own has none of: no warning about it reaches the terminal.
TEST_F(WebViewTest, APageProcessStartsWithoutLookingForAnAccessibilityBus) {
    TempDirectory dir;
    const std::string written = dir.path() + "stderr.txt";
    {
        StandardErrorInFile errors(written);
        loadPage();
    }
    EXPECT_EQ(fileContents(written).find("a11y bus"), std::string::npos) << fileContents(written);
}

}  // namespace
