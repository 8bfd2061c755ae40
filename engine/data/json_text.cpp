#include "engine/data/json_text.h"

#include <set>
#include <vector>

namespace engine {

nlohmann::ordered_json parseJsonKeepingFirst(const std::string& text) {
    using Json = nlohmann::ordered_json;
    // The names met so far in the object open at each depth; an object's members are one
    // deeper than the object itself.
    std::vector<std::set<std::string>> namesAtDepth;
    const Json::parser_callback_t keepFirst = [&namesAtDepth](int depth, nlohmann::json::parse_event_t event,
                                                              Json& parsed) {
        const size_t memberDepth = static_cast<size_t>(depth) + 1;
        if (event == nlohmann::json::parse_event_t::object_start) {
            if (namesAtDepth.size() <= memberDepth) namesAtDepth.resize(memberDepth + 1);
            namesAtDepth[memberDepth].clear();
        } else if (event == nlohmann::json::parse_event_t::key) {
            return namesAtDepth[static_cast<size_t>(depth)].insert(parsed.get<std::string>()).second;
        }
        return true;
    };
    return Json::parse(text, keepFirst, false);
}

}  // namespace engine
