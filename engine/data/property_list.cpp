#include "engine/data/property_list.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include "engine/base/log.h"

namespace engine {

std::optional<std::string_view> PropertyValue::text() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return std::string_view(*s);
    return std::nullopt;
}

std::optional<int64_t> PropertyValue::integer() const {
    if (const auto* i = std::get_if<int64_t>(&value_)) return *i;
    return std::nullopt;
}

std::optional<bool> PropertyValue::boolean() const {
    if (const auto* b = std::get_if<bool>(&value_)) return *b;
    return std::nullopt;
}

std::optional<double> PropertyValue::real() const {
    if (const auto* d = std::get_if<double>(&value_)) return *d;
    if (const auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    return std::nullopt;
}

const PropertyValue* PropertyValue::find(std::string_view key) const {
    const Dictionary* entries = dictionary();
    if (!entries) return nullptr;
    for (const auto& [name, value] : *entries) {
        if (name == key) return &value;
    }
    return nullptr;
}

namespace {

struct PlistDeleter {
    void operator()(void* node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistDeleter>;

std::string takeText(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

// Deeper than any file of ours; a deeper one is damaged, and following it could exhaust the stack.
constexpr int MAX_NESTING = 64;

PropertyValue convert(plist_t node, int depth) {
    if (depth > MAX_NESTING) return PropertyValue();
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            PropertyValue::Dictionary entries;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                entries.emplace_back(takeText(key), convert(item, depth + 1));
            }
            std::free(it);
            return PropertyValue(std::move(entries));
        }
        case PLIST_ARRAY: {
            PropertyValue::Array items;
            const uint32_t count = plist_array_get_size(node);
            items.reserve(count);
            for (uint32_t i = 0; i < count; ++i) items.push_back(convert(plist_array_get_item(node, i), depth + 1));
            return PropertyValue(std::move(items));
        }
        case PLIST_STRING: {
            char* text = nullptr;
            plist_get_string_val(node, &text);
            return PropertyValue(takeText(text));
        }
        case PLIST_UINT: {
            // The library keeps every integer as 64 unsigned bits; negative ones come back
            // as their two's-complement pattern.
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return PropertyValue(static_cast<int64_t>(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            // No file means "not a number" or infinity; such a value is damage, read as absent.
            return std::isfinite(value) ? PropertyValue(value) : PropertyValue();
        }
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return PropertyValue(value != 0);
        }
        default:
            return PropertyValue();
    }
}

uint64_t readBigEndian(std::string_view bytes, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// The plist library aborts the process when a text or a key holds a zero byte, so such a file
// is found before it is handed over. An XML file holds no zero byte at all unless damaged. A
// binary one keeps its texts as counted ASCII or UTF-16 objects, found through the offset
// table its last 32 bytes describe; what does not add up is left for the library to refuse.
bool holdsTextWithZeroByte(std::string_view bytes) {
    constexpr std::string_view BINARY_MAGIC = "bplist00";
    constexpr size_t TRAILER = 32;
    if (bytes.substr(0, BINARY_MAGIC.size()) != BINARY_MAGIC) return bytes.find('\0') != std::string_view::npos;
    if (bytes.size() < BINARY_MAGIC.size() + TRAILER) return false;
    const size_t trailer = bytes.size() - TRAILER;
    const size_t offsetWidth = static_cast<uint8_t>(bytes[trailer + 6]);
    const uint64_t objects = readBigEndian(bytes, trailer + 8, 8);
    const uint64_t table = readBigEndian(bytes, trailer + 24, 8);
    if (offsetWidth < 1 || offsetWidth > 8 || table > trailer || objects > (trailer - table) / offsetWidth) return false;
    for (uint64_t i = 0; i < objects; ++i) {
        const uint64_t at = readBigEndian(bytes, table + i * offsetWidth, offsetWidth);
        if (at >= trailer) continue;
        const uint8_t marker = static_cast<uint8_t>(bytes[at]);
        const int kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) continue;
        uint64_t count = marker & 0xF;
        uint64_t start = at + 1;
        if (count == 0xF) {
            // A longer count follows as an integer object of 2^n bytes.
            if (start >= trailer || (static_cast<uint8_t>(bytes[start]) >> 4) != 0x1) continue;
            const size_t width = size_t{1} << (bytes[start] & 0x3);
            if (start + 1 + width > trailer) continue;
            count = readBigEndian(bytes, start + 1, width);
            start += 1 + width;
        }
        const uint64_t unit = kind == 0x5 ? 1 : 2;
        if (count > (trailer - start) / unit) continue;
        for (uint64_t c = 0; c < count; ++c) {
            if (readBigEndian(bytes, start + c * unit, unit) == 0) return true;
        }
    }
    return false;
}

}  // namespace

PropertyValue parsePropertyList(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return PropertyValue();
    if (holdsTextWithZeroByte(bytes)) {
        log("PropertyList: a text holds a zero byte; the file is damaged");
        return PropertyValue();
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return PropertyValue();
    PlistHandle owner(root);
    return convert(root, 0);
}

PropertyValue readPropertyListFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("PropertyList: cannot open %s", path.c_str());
        return PropertyValue();
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PropertyValue root = parsePropertyList(bytes);
    if (root.isNone()) log("PropertyList: %s is not a property list", path.c_str());
    return root;
}

}  // namespace engine
