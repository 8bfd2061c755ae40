#pragma once
// Saves that outlive the tab. A browser keeps files in memory; this mounts a folder backed by
// the browser's database (IndexedDB), loads what an earlier visit kept into it before the game
// reads anything, and copies it back after every durable write (each store commit), so that a
// tab closed after a finished play keeps it. Copies are queued: one runs at a time, and writes
// made while one runs are copied by the next.
#include <string>

namespace BrowserStorage {

// Mounts the folder and starts loading it; ready() says when it is loaded.
void mount(const std::string& folder);
bool ready();
// Copies the folder to the browser's database, now or after the copy that is running.
void persist();

}  // namespace BrowserStorage
