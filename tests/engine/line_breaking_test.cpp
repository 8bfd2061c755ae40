#include "engine/render/line_breaking.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One unit per Japanese character (three bytes in UTF-8 here), half a unit per ASCII one.
float monospaceWidth(const std::string& text) {
    float width = 0;
    for (unsigned char byte : text) {
        if (byte < 0x80) width += 0.5f;
        else if (byte >= 0xC0) width += 1;
    }
    return width;
}

struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

}  // namespace

TEST(LineBreaking, JapaneseAndLatinRules) {
    const Case cases[] = {
        // A full stop never starts a line: the character before it goes down with it.
        {"あいうえお。かきくけこ", 5, {"あいうえ", "お。かきく", "けこ"}},
        // An opening bracket never ends a line.
        {"あいう「えお」", 4, {"あいう", "「えお」"}},
        // Closing brackets and punctuation stay together after their word.
        {"はい。」です", 2, {"は", "い。」", "です"}},
        // Small kana, the long-vowel mark and the ellipsis never start a line.
        {"きょうはしゅくじつ", 2, {"きょ", "うは", "しゅ", "くじ", "つ"}},
        {"まって…", 3, {"まっ", "て…"}},
        {"スーパーマン", 2, {"スー", "パー", "マン"}},
        {"やった！！", 4, {"やっ", "た！！"}},
        // Latin text breaks at spaces, which the break swallows.
        {"catch the wig now", 5, {"catch the", "wig now"}},
        // Mixed text breaks between a Latin word and a Japanese character, not inside the word.
        {"wigをかぶせて！", 3, {"wigを", "かぶせ", "て！"}},
        {"ベストスコア 1200点", 4, {"ベストス", "コア", "1200点"}},
        // A run with no allowed break is cut where it stops fitting, punctuation hanging past
        // the width rather than starting the next line.
        {"abcdefgh", 2, {"abcd", "efgh"}},
        {"abcd,efgh", 2, {"abcd,", "efgh"}},
        // Explicit newlines always break; no width means no other break.
        {"あいう\nえお", 0, {"あいう", "えお"}},
        {"あいう\n\nえお", 2, {"あい", "う", "", "えお"}},
        {"", 3, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(breakLines(c.text, c.width, monospaceWidth), c.lines) << c.text << " in " << c.width;
}
