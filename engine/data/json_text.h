#pragma once
// Reads a JSON text the way every text file of the game is read: where an object repeats a
// member name, the first value counts and the later ones are skipped (the parser alone would
// keep the last). Members stay in file order.
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A discarded value (is_discarded()) when the text is not JSON, or when it nests objects and
// arrays deeper than maxNesting (the outermost value is at depth 0, what it holds at 1, ...).
nlohmann::ordered_json parseJsonKeepingFirst(const std::string& text,
                                             int maxNesting = std::numeric_limits<int>::max());

}  // namespace engine
