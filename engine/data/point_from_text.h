#pragma once
// Points written as text "{x,y}", as the body file stores them.
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {

// Reads "{x,y}" with optional spaces around every part; both numbers must be finite floats. On
// malformed text point becomes (0, 0) and the result is false.
bool pointFromText(std::string_view text, Vec2& point);

}  // namespace engine
