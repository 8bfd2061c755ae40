#pragma once
// Whether bytes received from elsewhere (a download) hold a picture the engine can show.
#include <string>

namespace engine {

// True when the bytes decode as a picture of a format the texture loader reads.
bool isDecodablePicture(const std::string& bytes);

}  // namespace engine
