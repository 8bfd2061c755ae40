// The reference ad and time server as a program: `ad_server SCENARIO [--stop-on-stdin-eof]`.
// Prints one line per endpoint, "login http://127.0.0.1:PORT" and so on, then "ready", and
// serves until interrupted (or, with --stop-on-stdin-eof, until its standard input closes, so
// that it never outlives the game that started it). WIG_AD_CREDENTIALS and
// WIG_TIME_CREDENTIALS, when set, replace the scenario's login pairs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

#include "reference_server.h"

int main(int argc, char** argv) {
    bool stopOnEof = false;
    const char* scenarioPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--stop-on-stdin-eof") == 0) stopOnEof = true;
        else if (!scenarioPath && argv[i][0] != '-') scenarioPath = argv[i];
        else scenarioPath = nullptr, i = argc;
    }
    if (!scenarioPath) {
        std::fprintf(stderr, "usage: ad_server SCENARIO [--stop-on-stdin-eof]\n");
        return 2;
    }
    std::string error;
    std::optional<Scenario> scenario = Scenario::fromFile(scenarioPath, error);
    if (!scenario) {
        std::fprintf(stderr, "ad_server: %s\n", error.c_str());
        return 2;
    }
    if (const char* pair = std::getenv("WIG_AD_CREDENTIALS"); pair && *pair) scenario->adCredentials = pair;
    if (const char* pair = std::getenv("WIG_TIME_CREDENTIALS"); pair && *pair) scenario->timeCredentials = pair;

    ReferenceServer server(std::move(*scenario));
    if (!server.start(error)) {
        std::fprintf(stderr, "ad_server: %s\n", error.c_str());
        return 1;
    }
    for (Endpoint endpoint : ALL_ENDPOINTS) std::printf("%s %s\n", endpointName(endpoint), server.url(endpoint).c_str());
    std::printf("ready\n");
    std::fflush(stdout);
    if (stopOnEof) {
        std::string ignored;
        while (std::getline(std::cin, ignored)) {}
    } else {
        for (;;) pause();
    }
    server.stop();
    return 0;
}
