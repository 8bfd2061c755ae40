/*
 * The count of open events and the queue of held lines are file-level state shared by all
 * instances. Constructors and destructors nest store transactions, and the destructor that brings
 * the count to zero writes the queue.
 */
#include "app/ProgressEvent.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/base/journal.h"
#include "engine/storage/settings_store.h"

namespace {

struct HeldLine {
    std::string event;
    nlohmann::json fields;
};

int openEvents = 0;
std::vector<HeldLine> heldLines;

}  // namespace

ProgressEvent::ProgressEvent() {
    ++openEvents;
    engine::SettingsStore::getInstance()->beginTransaction();
}

ProgressEvent::~ProgressEvent() {
    const bool committed = engine::SettingsStore::getInstance()->endTransaction();
    if (--openEvents > 0) return;
    std::vector<HeldLine> lines = std::move(heldLines);
    heldLines.clear();
    for (HeldLine& line : lines) {
        // Only the outermost result counts here; inner ones leave at the return above.
        if (!committed) line.fields["unsaved"] = true;
        engine::Journal::write(line.event.c_str(), std::move(line.fields));
    }
}

void ProgressEvent::journal(const char* event, nlohmann::json fields) {
    if (openEvents == 0) {
        engine::Journal::write(event, std::move(fields));
        return;
    }
    heldLines.push_back({event, std::move(fields)});
}
