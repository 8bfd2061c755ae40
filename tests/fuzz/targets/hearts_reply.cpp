// Two replies of the time server, the first recording how far the clock is from the server's
// and the second measuring how far it has moved since: the input's first line is the first
// reply, the rest the second.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameEngine/HeartManager.h"
#include "engine/network/http_client.h"
#include "engine/network/http_request.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzRun();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    HeartManager hearts;
    hearts.setCanGetServerTime(true);
    for (const std::string& body : {input.substr(0, lineEnd), lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1)}) {
        engine::HttpResponse response;
        response.succeeded = true;
        response.responseCode = 200;
        response.body = body;
        hearts.requesting = true;
        hearts.onHttpRequestCompleted(nullptr, &response);
        hearts.getNewHeartsCount(300);
        hearts.getNextHeartTime(300);
    }
    // The time request the manager sent goes, and the client's worker with it: a worker still
    // setting up the TLS library when the process exits races the library's own clean-up.
    engine::HttpClient::destroyInstance();
    endFuzzInput();
    return 0;
}
