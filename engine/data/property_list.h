#pragma once
// A property list read into a small value tree of our own. Dictionaries keep the file's key
// order, so whatever walks them walks the entries as they were written.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PropertyValue {
public:
    using Array = std::vector<PropertyValue>;
    using Dictionary = std::vector<std::pair<std::string, PropertyValue>>;

    // Absent values, and the kinds we do not read (data, dates), are None.
    PropertyValue() = default;
    explicit PropertyValue(Dictionary entries) : value_(std::move(entries)) {}
    explicit PropertyValue(Array items) : value_(std::move(items)) {}
    explicit PropertyValue(std::string text) : value_(std::move(text)) {}
    explicit PropertyValue(int64_t integer) : value_(integer) {}
    explicit PropertyValue(double real) : value_(real) {}
    explicit PropertyValue(bool boolean) : value_(boolean) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }

    // Each accessor answers only for its own kind; a wrong kind reads as absent.
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&value_); }
    const Array* array() const { return std::get_if<Array>(&value_); }
    std::optional<std::string_view> text() const;
    std::optional<int64_t> integer() const;
    std::optional<bool> boolean() const;
    // A real also accepts an integer: files write whole numbers either way. Reals that are not
    // finite are read as absent.
    std::optional<double> real() const;

    // The entry under key in a dictionary; nullptr when absent or this is no dictionary.
    const PropertyValue* find(std::string_view key) const;

private:
    std::variant<std::monostate, Dictionary, Array, std::string, int64_t, double, bool> value_;
};

// XML or binary property list bytes. Unreadable bytes give None.
PropertyValue parsePropertyList(std::string_view bytes);

// The property list in the file at path (a plain file path). A missing or unreadable file
// gives None and logs once.
PropertyValue readPropertyListFile(const std::string& path);

}  // namespace engine
