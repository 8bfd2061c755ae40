#pragma once
// Writes a whole file so that a reader (or the next run, after a kill) finds either the old
// file or the complete new one, never a part: the bytes go to a temporary file beside it, are
// flushed to the disk, and only then renamed over the target.
#include <string>

namespace engine {

// False, with a one-line reason in `error`, when the file could not be written; the target is
// then untouched.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace engine
