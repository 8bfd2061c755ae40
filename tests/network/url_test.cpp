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
        const char* query;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765/ad/ios/ojisan/native_android.php", "http", "127.0.0.1", 8765,
         "/ad/ios/ojisan/native_android.php", ""},
        {"HTTP://Ads.Example/ad/?pn=a&l=ja#top", "http", "ads.example", 80, "/ad/", "pn=a&l=ja"},
        {"https://ads.example", "https", "ads.example", 443, "/", ""},
        {"https://ads.example:/x#frag?not=query", "https", "ads.example", 443, "/x", ""},
        {"http://evil.example/?x=http://127.0.0.1/ad", "http", "evil.example", 80, "/", "x=http://127.0.0.1/ad"},
        {"http://evil.example?x=/ad", "http", "evil.example", 80, "/", "x=/ad"},
        {"http://127.0.0.1:8765@evil.example/ad", "http", "evil.example", 80, "/ad", ""},
        {"http://user:p@ss@evil.example:81/ad", "http", "evil.example", 81, "/ad", ""},
        {"http://127.0.0.1/ad/../private", "http", "127.0.0.1", 80, "/private", ""},
        {"http://127.0.0.1/ad/%2E%2e/private/./x/.", "http", "127.0.0.1", 80, "/private/x/", ""},
        {"http://127.0.0.1/../../ad/..", "http", "127.0.0.1", 80, "/", ""},
        {"http://[::1]:8765/ad", "http", "[::1]", 8765, "/ad", ""},
        {"market://details?id=com.example", "market", "details", 0, "/", "id=com.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto url = engine::Url::parse(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->path, c.path);
        EXPECT_EQ(url->query, c.query);
    }
}

TEST(Url, RefusesWhatIsNotAnAbsoluteUrl) {
    // A backslash ends the host for a browser: "evil.example" here, though the text after the
    // "@" names another.
    for (const char* text : {"", "/ad/page", "127.0.0.1/ad", "http://", "not a url", "http:/ads.example/ad",
                             "1http://ads.example", "http://ads.example:99999/", "http://ads.example:8o/",
                             "http://a:1:2/", "http://ads example/", "http://ads.example/a\tb",
                             "http://evil.example\\@127.0.0.1/ad", "http://[::1/", "http://@/ad"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::Url::parse(text));
    }
}

}  // namespace
