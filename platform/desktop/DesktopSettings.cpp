/*
 * Lays one member of a JSON configuration file over the settings already held. readFile() finds
 * the section, then hands each known name to a reader for its type, which writes the value only
 * after checking it. One bad entry therefore costs only itself, and the rest are still read. The
 * tablet and headless flags, the font and the clock are not read from the file.
 */
#include "desktop/DesktopSettings.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/data/json_text.h"
#include "engine/storage/file_utils.h"

namespace {

void readText(const nlohmann::ordered_json& section, const char* name, std::string& value) {
    const auto member = section.find(name);
    if (member == section.end()) return;
    if (!member->is_string()) {
        engine::log("DesktopSettings: %s is not a text", name);
        return;
    }
    value = member->get<std::string>();
}

void readTexts(const nlohmann::ordered_json& section, const char* name, std::vector<std::string>& values) {
    const auto member = section.find(name);
    if (member == section.end()) return;
    // Collected aside, so a refused list leaves the old one whole.
    std::vector<std::string> read;
    if (member->is_array()) {
        for (const nlohmann::ordered_json& entry : *member) {
            if (!entry.is_string()) break;
            read.push_back(entry.get<std::string>());
        }
    }
    // The loop stops at the first entry that is not a text, which leaves the counts unequal: ["a",
    // 5, "b"] yields 1 of 3 and is refused. An empty list is accepted and clears the old one.
    if (!member->is_array() || read.size() != member->size()) {
        engine::log("DesktopSettings: %s is not a list of texts", name);
        return;
    }
    values = std::move(read);
}

void readFlag(const nlohmann::ordered_json& section, const char* name, bool& value) {
    const auto member = section.find(name);
    if (member == section.end()) return;
    if (!member->is_boolean()) {
        engine::log("DesktopSettings: %s is not true or false", name);
        return;
    }
    value = member->get<bool>();
}

// A positive number of seconds.
void readSeconds(const nlohmann::ordered_json& section, const char* name, float& value) {
    const auto member = section.find(name);
    if (member == section.end()) return;
    // 0 is refused and 600 is accepted. The type is checked first because get<double>() throws on
    // a text.
    if (!member->is_number() || !(member->get<double>() > 0) || member->get<double>() > 600) {
        engine::log("DesktopSettings: %s is not a number of seconds between 0 and 600", name);
        return;
    }
    value = member->get<float>();
}

}  // namespace

void DesktopSettings::readFile(const std::string& path, const std::string& member) {
    if (path.empty()) return;
    const nlohmann::ordered_json document =
        engine::parseJsonKeepingFirst(engine::FileUtils::getInstance()->getStringFromFile(path));
    // A document that is no object, or has no such section, leaves the settings alone without a
    // log line.
    if (!document.is_object()) return;
    const auto section = document.find(member);
    if (section == document.end()) return;
    if (!section->is_object()) {
        engine::log("DesktopSettings: %s in %s is not an object", member.c_str(), path.c_str());
        return;
    }
    readText(*section, "packageName", packageName);
    readText(*section, "packageVersion", packageVersion);
    readText(*section, "modelName", modelName);
    readTexts(*section, "browserCommand", browserCommand);
    readTexts(*section, "installedApps", installedApps);
    // "ads" is itself the flag, not an object, so the ad timings and the creative stand beside it
    // in the section.
    readFlag(*section, "ads", ads.enabled);
    readSeconds(*section, "interstitialSeconds", ads.interstitialSeconds);
    readSeconds(*section, "videoSeconds", ads.videoSeconds);
    readText(*section, "bannerCreative", ads.bannerCreative);
}
