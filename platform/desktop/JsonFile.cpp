/*
 * Loads and saves whole JSON objects, turning failures into an empty object or false instead of
 * exceptions for malformed text or a failed write.
 */
#include "desktop/JsonFile.h"

#include <fstream>

#include "engine/base/log.h"
#include "engine/storage/atomic_file.h"

nlohmann::json readJsonObject(const std::string& path) {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    // With exceptions off, malformed text gives a discarded value, which is no object either, so
    // one check covers both.
    nlohmann::json contents = nlohmann::json::parse(in, nullptr, false);
    if (!contents.is_object()) {
        engine::log("JsonFile: %s holds no JSON object; it is read as empty", path.c_str());
        return nlohmann::json::object();
    }
    return contents;
}

bool replaceJsonFile(const std::string& path, const nlohmann::json& contents) {
    std::string error;
    if (engine::writeFileAtomically(path, contents.dump(2) + "\n", error)) return true;
    engine::log("JsonFile: cannot replace %s: %s", path.c_str(), error.c_str());
    return false;
}
