#include "engine/data/json_text.h"

#include <set>
#include <vector>

namespace engine {

nlohmann::ordered_json parseJsonKeepingFirst(const std::string& text, int maxNesting) {
    using Json = nlohmann::ordered_json;
    using Event = nlohmann::json::parse_event_t;
    // The names met so far in the object open at each depth; an object's members are one
    // deeper than the object itself.
    std::vector<std::set<std::string>> namesAtDepth;
    bool tooDeep = false;
    const Json::parser_callback_t keepFirst = [&](int depth, Event event, Json& parsed) {
        if (depth > maxNesting) tooDeep = true;
        if (tooDeep) return false;
        const size_t memberDepth = static_cast<size_t>(depth) + 1;
        if (event == Event::object_start) {
            if (namesAtDepth.size() <= memberDepth) namesAtDepth.resize(memberDepth + 1);
            namesAtDepth[memberDepth].clear();
        } else if (event == Event::key) {
            return namesAtDepth[static_cast<size_t>(depth)].insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    Json parsed = Json::parse(text, keepFirst, false);
    return tooDeep ? Json(Json::value_t::discarded) : parsed;
}

}  // namespace engine
