#include "engine/data/point_from_text.h"

#include <cmath>

#include "engine/base/number_text.h"

namespace engine {
namespace {

// A cursor over the text that skips spaces before every token.
class Reader {
public:
    explicit Reader(std::string_view text) : rest_(text) {}

    bool expect(char c) {
        skipSpaces();
        if (rest_.empty() || rest_.front() != c) return false;
        rest_.remove_prefix(1);
        return true;
    }

    // Finite numbers only: "nan" and "inf" parse as numbers but are no place on the screen.
    bool number(float& value) {
        skipSpaces();
        const auto [end, error] = readNumber(rest_.data(), rest_.data() + rest_.size(), value);
        if (error != std::errc() || !std::isfinite(value)) return false;
        rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
        return true;
    }

    bool atEnd() {
        skipSpaces();
        return rest_.empty();
    }

private:
    void skipSpaces() {
        while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
    }

    std::string_view rest_;
};

}  // namespace

bool pointFromText(std::string_view text, Vec2& point) {
    Reader reader(text);
    float x = 0;
    float y = 0;
    const bool ok = reader.expect('{') && reader.number(x) && reader.expect(',') && reader.number(y) &&
                    reader.expect('}') && reader.atEnd();
    point = ok ? Vec2(x, y) : Vec2();
    return ok;
}

}  // namespace engine
