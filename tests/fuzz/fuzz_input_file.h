#pragma once
// Most of the game's readers take a file name, so a fuzz input is written to a file first and
// the reader is handed its path: the code under test is the same that reads a real file.
#include <cstddef>
#include <cstdint>
#include <string>

// A folder of this process's own, made on first use and reused for every input.
const std::string& fuzzScratchDirectory();
// Writes the bytes to name inside the scratch folder and returns the full path.
std::string writeFuzzInput(const std::string& name, const uint8_t* data, size_t size);
