/*
 * Silences the log and points both file roots at the scratch folder on the first call only, then
 * empties the log between inputs.
 */
#include "fuzz_setup.h"

#include "engine/base/log.h"
#include "engine/storage/file_utils.h"
#include "fuzz_input_file.h"

void prepareFuzzRun() {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance()->setWritablePath(fuzzScratchDirectory());
    engine::FileUtils::getInstance()->setResourceRoot(fuzzScratchDirectory());
}

void endFuzzInput() { engine::clearLogLines(); }
