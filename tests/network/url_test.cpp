// Taking a URL apart for comparisons: what a link's scheme, host, port and path really are,
// whatever text it carries around them.
#include <gtest/gtest.h>

#include "engine/network/url.h"

namespace {

TEST(Url, TakesAnAbsoluteUrlApart) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765/ad/ios/ojisan/native_android.php", "http", "127.0.0.1", 8765, "/ad/ios/ojisan/native_android.php"},
        {"HTTP://Ads.Example/ad/?pn=a&l=ja", "http", "ads.example", 80, "/ad/"},
        {"https://ads.example", "https", "ads.example", 443, "/"},
        {"http://evil.example/?x=http://127.0.0.1/ad", "http", "evil.example", 80, "/"},
        {"http://127.0.0.1:8765@evil.example/ad", "http", "evil.example", 80, "/ad"},
        {"http://127.0.0.1/ad/../private", "http", "127.0.0.1", 80, "/private"},
        {"market://details?id=com.example", "market", "details", 0, "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = engine::Url::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
    }
}

TEST(Url, RefusesWhatIsNotAnAbsoluteUrl) {
    for (const char* text : {"", "/ad/page", "127.0.0.1/ad", "http://", "not a url"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::Url::parse(text));
    }
}

}  // namespace
