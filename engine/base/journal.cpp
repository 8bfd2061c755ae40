/*
 * Keeps one file handle and one clock for the whole process and turns each event into a line of
 * JSON. The clock is separate from the file, so opening or closing leaves the time as it was.
 * There is no lock here, so calls must not overlap between threads.
 */
#include "engine/base/journal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"

namespace engine {

namespace {
struct JournalState {
    std::FILE* file = nullptr;
    double gameTime = 0;
};

JournalState& state() {
    static JournalState s;
    return s;
}
}  // namespace

bool Journal::open(const std::string& path) {
    close();
    state().file = std::fopen(path.c_str(), "w");
    if (!state().file) {
        log("Journal: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void Journal::close() {
    if (state().file) std::fclose(state().file);
    // Null marks the journal as off, which makes a second close or a later write do nothing.
    state().file = nullptr;
}

void Journal::setGameTime(double seconds) { state().gameTime = seconds; }

double Journal::getGameTime() { return state().gameTime; }

void Journal::write(const char* event, nlohmann::json fields) {
    std::FILE* file = state().file;
    if (!file) return;
    // "t" and "event" lead every line; the fields follow in their own (sorted) order.
    std::string line = "{\"t\":" + nlohmann::json(state().gameTime).dump() +
                       ",\"event\":" + nlohmann::json(event).dump();
    // Dumping the key quotes and escapes it: {"x":2} adds ,"x":2 to the line.
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line += "," + nlohmann::json(it.key()).dump() + ":" + it.value().dump();
    line += "}\n";
    std::fputs(line.c_str(), file);
    std::fflush(file);
}

}  // namespace engine
