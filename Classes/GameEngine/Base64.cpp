/*
 * Encoding packs three bytes into a 24-bit group and cuts it into four six-bit indexes into the
 * alphabet; decoding looks the indexes up in a reverse table and unpacks the group. Empty input
 * gives an empty result in both directions.
 */
#include "GameEngine/Base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int INVALID = -1;

// Built from ALPHABET at compile time, so the two directions cannot disagree. '=' stays INVALID
// and has to be handled before the lookup.
constexpr std::array<int, 256> makeDecodeTable() {
    std::array<int, 256> table{};
    table.fill(INVALID);
    for (int i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = i;
    }
    return table;
}

constexpr std::array<int, 256> DECODE_TABLE = makeDecodeTable();

}  // namespace

std::string base64Encode(const std::string& bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) {
            // The cast keeps a byte above 0x7F from being sign-extended over the rest of the
            // group.
            const uint32_t byte = k < count ? static_cast<unsigned char>(bytes[i + k]) : 0;
            group = group << 8 | byte;
        }
        for (size_t k = 0; k < 4; ++k) {
            // count bytes fill count + 1 characters: "M" (0x4D) makes the group 0x4D0000, indexes
            // 19 and 16, and so "TQ==".
            out += k <= count ? ALPHABET[group >> (18 - 6 * k) & 0x3F] : '=';
        }
    }
    return out;
}

std::optional<std::string> base64Decode(const std::string& text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool lastGroup = i + 4 == text.size();
        size_t padding = 0;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && lastGroup && k >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const int value = DECODE_TABLE[static_cast<unsigned char>(c)];
            // Once padding has begun only more padding may follow, so "TQ=A" is refused.
            if (value == INVALID || padding > 0) {
                return std::nullopt;
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        // Each '=' stands for one byte less: "TQ==" has two and yields the single byte 0x4D.
        for (size_t k = 0; k < 3 - padding; ++k) {
            out += static_cast<char>(group >> (16 - 8 * k) & 0xFF);
        }
    }
    return out;
}
