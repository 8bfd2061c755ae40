#pragma once
// Reads a JSON text the way every text file of the game is read: where an object repeats a
// member name, the first value counts and the later ones are skipped (the parser alone would
// keep the last). Members stay in file order.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A discarded value (is_discarded()) when the text is not JSON.
nlohmann::ordered_json parseJsonKeepingFirst(const std::string& text);

}  // namespace engine
