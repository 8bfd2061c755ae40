#pragma once
// Whether bytes received from elsewhere (a download) hold a picture the engine can show.
#include <string>

namespace engine {

// True when the bytes are a whole PNG picture. Only PNG: a download is kept under a .png name,
// and the decoders of the other formats are more than a picture from the network should reach
// (the vector one leaks memory on some damaged inputs).
bool isDecodablePng(const std::string& bytes);

}  // namespace engine
