#include "engine/render/line_breaking.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー―‐～〜…‥」』）】〕］｝〉》〙〗〟’”｣"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U",.!?:;)]}%";
constexpr std::u32string_view kNoLineEnd = U"「『（【〔［｛〈《〘〖〝‘“｢([{";

bool isIn(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

// Japanese and Chinese characters, full-width forms and the punctuation around them: text
// written without spaces, where a line may break between characters.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           c == U'…' || c == U'‥' || c == U'―' || c == U'‘' || c == U'’' || c == U'“' || c == U'”';
}

// The code point starting at `at`, and where the next one starts. Broken bytes read as one
// character each so that no text can stop the wrapping.
char32_t decode(const std::string& text, size_t at, size_t& next) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + length > text.size()) length = 1;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            next = at + 1;
            return lead;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    next = at + length;
    return c;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (isIn(kNoLineStart, after) || isIn(kNoLineEnd, before)) return false;
    return isWide(before) || isWide(after);
}

void breakParagraph(const std::string& text, float maxWidth, const TextWidth& widthOf,
                    std::vector<std::string>& lines) {
    if (maxWidth <= 0 || widthOf(text) <= maxWidth) {
        lines.push_back(text);
        return;
    }
    size_t start = 0;
    while (start < text.size()) {
        // The latest allowed break: where the line would end, and where the next one would begin.
        size_t breakEnd = std::string::npos, breakResume = std::string::npos;
        size_t at = start;
        char32_t previous = 0;
        bool seenText = false;
        while (at < text.size()) {
            size_t next = at;
            const char32_t c = decode(text, at, next);
            if (c == U' ') {
                if (seenText) {
                    breakEnd = at;
                    breakResume = next;
                }
            } else if (at > start && previous != U' ' && mayBreakBetween(previous, c)) {
                breakEnd = at;
                breakResume = at;
            }
            if (c != U' ' && at > start && widthOf(text.substr(start, next - start)) > maxWidth) break;
            previous = c;
            seenText = seenText || c != U' ';
            at = next;
        }
        if (at >= text.size()) {
            lines.push_back(text.substr(start));
            break;
        }
        if (breakEnd == std::string::npos) {
            // Nowhere to break: cut here, letting closing punctuation hang past the width.
            size_t next = at;
            while (at < text.size() && isIn(kNoLineStart, decode(text, at, next))) at = next;
            breakEnd = breakResume = at;
        }
        std::string line = text.substr(start, breakEnd - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        start = breakResume;
        while (start < text.size() && text[start] == ' ') ++start;
    }
}

}  // namespace

std::vector<std::string> breakLines(const std::string& text, float maxWidth, const TextWidth& widthOf) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        breakParagraph(text.substr(start, newline - start), maxWidth, widthOf, lines);
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace engine
