// The ad server's reply to the login, whatever it holds: the id, the house-ad and dialog-ad
// candidates it names are read and stored, or the reply is taken as empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/VELTA.h"
#include "engine/network/http_request.h"
#include "tests/fuzz/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzRun();
    // As if a house-ad picture were already on its way, so that a candidate's picture address,
    // which is the input's, is stored but never fetched.
    AdsManager::getInstance()->houseAdsDownloading = true;
    VELTA* login = VELTA::getInstance();
    login->replyHandled = false;
    engine::HttpResponse response;
    response.succeeded = true;
    response.responseCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    login->onHttpRequestCompleted(nullptr, &response);
    endFuzzInput();
    return 0;
}
