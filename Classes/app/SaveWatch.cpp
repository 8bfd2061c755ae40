#include "app/SaveWatch.h"

#include "GameEngine/PlayerNotice.h"
#include "engine/storage/settings_store.h"

namespace SaveWatch {
namespace {

// Whether the last commit held: a failure is told when it ends a run of working commits.
bool saving = true;

void tellOpenCondition(const engine::SettingsStore& store) {
    using Condition = engine::SettingsStore::Condition;
    switch (store.getCondition()) {
        case Condition::Repaired: PlayerNotice::show(REPAIRED_TEXT); break;
        case Condition::Unrepairable: PlayerNotice::show(UNREPAIRABLE_TEXT); break;
        case Condition::ReadOnly:
        case Condition::Unavailable: PlayerNotice::show(CANNOT_SAVE_TEXT); break;
        case Condition::Sound: break;
    }
}

}  // namespace

void start() {
    const engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    saving = store.isWritable();
    tellOpenCondition(store);
    engine::SettingsStore::setCommitListener([](bool committed) {
        if (!committed && saving) PlayerNotice::show(CANNOT_SAVE_TEXT);
        saving = committed;
    });
}

}  // namespace SaveWatch
