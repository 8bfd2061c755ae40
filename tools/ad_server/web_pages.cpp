/*
 * Answers a request path with a page built from constants, and keeps no state between calls.
 * webPageAnswer picks the builder by exact path; the HTML builders supply a style and a body, and
 * page() wraps both in the common document with the script. The icon strip and the app list are
 * made from the same APPS table, in English unless the query's "l" is exactly "ja".
 */
#include "web_pages.h"

#include <array>

namespace {

// What every page carries: the press record and the selector helper.
constexpr char PAGE_SCRIPT[] = R"(<script>
window.presses = [];
window.bound = [];
document.addEventListener('mousedown', function(e) { presses.push(e.clientX + ',' + e.clientY); });
window.$ = function(selector) {
  return { bind: function(name, handler) {
    bound.push(selector + ' ' + name);
    document.querySelector(selector).addEventListener(name, handler, { passive: false });
  } };
};
</script>)";

// The script stands in the head, so $ and the press record exist before anything in the body runs.
// The page's own style follows the common rules and wins over them at equal weight. The arguments
// go in as raw HTML and CSS, with no escaping.
std::string page(const std::string& title, const std::string& style, const std::string& body) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title><style>html,body{margin:0;padding:0;overflow:hidden}body{font-family:sans-serif}" + style +
           "</style>" + PAGE_SCRIPT + "</head><body>" + body + "</body></html>";
}

// A missing key gives the same empty text as an empty value, and the callers then fall back to
// English.
std::string first(const std::multimap<std::string, std::string>& query, const std::string& key) {
    const auto found = query.find(key);
    return found == query.end() ? "" : found->second;
}

// Laid out for 145 x 85 CSS pixels: the game zooms the page to fill its 290 x 170 view.
std::string webViewAd() {
    // The picture takes 60 + 2 * 6 = 72 of the 145 pixels, which leaves 73 for the two links.
    // Paths that start with '/' resolve to the host that served the page.
    return page("ad",
                "body{width:145px;height:85px;background:#fff6e0;display:flex;align-items:center}"
                "img{width:60px;height:60px;margin:0 6px}a{display:block;font-size:10px;line-height:14px;color:#b0400b}"
                "#shop{background:#b0400b;color:#fff;text-decoration:none;padding:3px 6px;border-radius:4px;margin-top:4px;"
                "text-align:center}",
                "<img src=\"/ad/ios/ojisan/picture.svg\" alt=\"\"><div>"
                "<a id=\"more\" href=\"/ad/ios/ojisan/more.php\">新作「ヅラ職人」</a>"
                "<a id=\"shop\" href=\"http://shop.example/zura-shokunin\">今すぐ遊ぶ</a></div>");
}

std::string morePage() {
    return page("more", "body{width:145px;height:85px;background:#e0f0ff;font-size:11px;text-align:center}",
                "<p>ヅラ職人<br>カツラを編んで<br>町を明るく!</p>");
}

// The view box matches the 60 x 60 pixels the ad gives its picture, so one drawing unit is one CSS
// pixel.
constexpr char PICTURE[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 60">
<rect width="60" height="60" rx="10" fill="#f4b942"/>
<circle cx="30" cy="34" r="17" fill="#fde3c4"/>
<path d="M12 30 Q30 2 48 30 Q42 18 30 18 Q18 18 12 30Z" fill="#4a2c12"/>
<circle cx="24" cy="36" r="2" fill="#333"/><circle cx="36" cy="36" r="2" fill="#333"/>
<path d="M24 43 Q30 47 36 43" stroke="#333" stroke-width="2" fill="none"/></svg>)";

// The name must not be empty: its first character is the letter on the strip's icon.
struct App {
    const char* name;
    const char* nameJapanese;
    const char* color;
    const char* link;
};
// The strip's third icon stays on the ad server; the others are shop pages outside.
constexpr std::array<App, 3> APPS = {{
    {"Wig Maker", "ヅラ職人", "#e85d75", "http://shop.example/zura-shokunin"},
    {"Bald Run", "ハゲラン", "#3a9bdc", "http://shop.example/hage-run"},
    {"More games", "もっと見る", "#5cb85c", "/ad/android/house_top/more/"},
}};

std::string icon(const App& app, bool japanese) {
    const std::string name = japanese ? app.nameJapanese : app.name;
    // The letter comes from the English name in both languages, "W" for "Wig Maker": name[0] is
    // one byte, and a Japanese character takes several in UTF-8.
    return std::string("<a class=\"app\" href=\"") + app.link + "\"><span class=\"icon\" style=\"background:" +
           app.color + "\">" + app.name[0] + "</span><span class=\"name\">" + name + "</span></a>";
}

std::string iconStrip(const std::string& language) {
    std::string icons;
    for (const App& app : APPS) icons += icon(app, language == "ja");
    // With vh units a strip 100 pixels high gets 60 pixel icons, an 18 pixel name and a 3 pixel
    // gap between them.
    return page("apps",
                // As tall as the strip: sizes follow its height.
                "body{background:#222;height:100vh;display:flex;justify-content:space-around;align-items:center}"
                ".app{display:flex;flex-direction:column;align-items:center;text-decoration:none;color:#fff}"
                ".icon{width:60vh;height:60vh;border-radius:12vh;display:flex;align-items:center;"
                "justify-content:center;font-size:16vh;font-weight:bold;color:#fff;overflow:hidden}"
                ".name{font-size:18vh;margin-top:3vh}",
                icons);
}

// Unlike the strip, the list has fixed pixel sizes, and its icons are plain coloured squares
// without a letter.
std::string appList(const std::string& language) {
    std::string rows;
    for (const App& app : APPS)
        rows += std::string("<li><a href=\"") + app.link + "\"><span class=\"icon\" style=\"background:" + app.color +
                "\"></span>" + (language == "ja" ? app.nameJapanese : app.name) + "</a></li>";
    return page("app list",
                "body{background:#fafafa}h1{font-size:22px;margin:12px}ul{list-style:none;margin:0;padding:0}"
                "li a{display:flex;align-items:center;padding:10px 12px;border-bottom:1px solid #ddd;color:#222;"
                "text-decoration:none;font-size:18px}.icon{width:48px;height:48px;border-radius:10px;margin-right:12px}",
                std::string("<h1>") + (language == "ja" ? "おすすめアプリ" : "Our apps") + "</h1><ul>" + rows + "</ul>");
}

}  // namespace

// The path must come without its query, and the closing slash counts: "/ad/android/house_top" gets
// no answer.
std::optional<WebPageAnswer> webPageAnswer(const std::string& path, const std::multimap<std::string, std::string>& query) {
    const std::string html = "text/html; charset=utf-8";
    if (path == "/ad/ios/ojisan/native_android.php") return WebPageAnswer{html, webViewAd()};
    if (path == "/ad/ios/ojisan/more.php") return WebPageAnswer{html, morePage()};
    if (path == "/ad/ios/ojisan/picture.svg") return WebPageAnswer{"image/svg+xml", PICTURE};
    // Both paths show the same strip. The third icon's link carries no query, so the strip it
    // opens has English names.
    if (path == "/ad/android/house_top/" || path == "/ad/android/house_top/more/")
        return WebPageAnswer{html, iconStrip(first(query, "l"))};
    if (path == "/app/apps2.php") return WebPageAnswer{html, appList(first(query, "l"))};
    return std::nullopt;
}
