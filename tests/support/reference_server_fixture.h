#pragma once
// What a test against the reference ad and time server needs: its own instance on 127.0.0.1
// (stopped at the end), a logic-only headless director whose frames deliver the HTTP client's
// completions, and a way to step frames until every request sent has been answered.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/app/headless_harness.h"
#include "engine/network/http_client.h"
#include "reference_server.h"

// Starts the server of a scenario; the test fails at once when it cannot.
inline void startServer(ReferenceServer& server) {
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
}

// Steps frames until no request is pending. Each wait is bounded so that a lost request fails
// the test instead of hanging it; nothing here depends on how long the network takes.
inline bool stepUntilAnswered(engine::HeadlessHarness& harness) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    while (client->getPendingCount() > 0) {
        if (!client->waitForFinishedTransfer(std::chrono::seconds(20))) return false;
        harness.step();
    }
    return true;
}

// Short limits so that a "slow" endpoint (which the scenarios make wait far longer) times out.
inline engine::HttpClient::Limits testLimits() {
    engine::HttpClient::Limits limits;
    limits.connectTimeout = std::chrono::milliseconds(2000);
    limits.totalTimeout = std::chrono::milliseconds(400);
    limits.maxResponseBytes = 256 * 1024;
    return limits;
}
