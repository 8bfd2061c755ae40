#pragma once
// The backend's small state files: a JSON object read whole and replaced whole, so a killed
// game leaves the old file or the new one, never half of one.
#include <nlohmann/json.hpp>
#include <string>

// An empty object when the file is missing or holds no JSON object.
nlohmann::json readJsonObject(const std::string& path);
// False (logged) when the file could not be written.
bool replaceJsonFile(const std::string& path, const nlohmann::json& contents);
