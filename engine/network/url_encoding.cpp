/*
 * Builds the result in one pass over the bytes, so multi-byte characters come out as several %XX
 * groups.
 */
#include "engine/network/url_encoding.h"

namespace engine {

std::string encodeQueryValue(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += c;
            continue;
        }
        // Where char is signed, bytes from 0x80 up would be negative and index outside HEX; 0xE9
        // gives "%E9".
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += HEX[byte >> 4];
        encoded += HEX[byte & 0x0F];
    }
    return encoded;
}

}  // namespace engine
