#pragma once
// The run's journal: one JSON object per line, {"t":<game seconds>,"event":"<event>",...fields},
// flushed line by line so a killed process keeps everything written before it died.
// Off until open() is called; writing while off does nothing.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Journal {
public:
    // Truncates or creates the file; false (logged) when it cannot be opened.
    static bool open(const std::string& path);
    static void close();

    // The fixed-step clock the lines are stamped with; the director advances it.
    static void setGameTime(double seconds);
    static double getGameTime();

    static void write(const char* event, nlohmann::json fields = nlohmann::json::object());
};

}  // namespace engine
