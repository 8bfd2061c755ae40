/*
 * Brings up a local server, then points the game at it. The order in SetUp matters: the server's
 * addresses are asked for once it has started, written to a file in the test's data folder, and
 * only then does the configuration load them. TearDown drops the client and the two singletons
 * before it stops the server and reloads the configuration.
 */
#pragma once
// What a test of the game's network services needs: the game fixture (director, fresh store,
// silent audio), a test platform, its own reference server on 127.0.0.1, and the game's
// configuration pointed at that server through a configuration file, as a player's would be.
#include <cstdlib>
#include <fstream>
#include <string>

#include "GameEngine/AdsManager.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/VELTA.h"
#include "engine/storage/settings_store.h"
#include "tests/support/game_fixture.h"
#include "tests/support/reference_server_fixture.h"
#include "tests/support/test_platform.h"

// Given both to the server's scenario and to the configuration file, so the two sides agree.
constexpr char AD_CREDENTIALS[] = "wiguser:pass12";
constexpr char TIME_CREDENTIALS[] = "heartclock:example-passw0rd1";

class ServicesFixture : public GameFixture {
protected:
    ServicesFixture() : GameFixture({.render = false}), server(scenario()) {}

    // Static, as the constructor calls it to build a member.
    static Scenario scenario() {
        Scenario s;
        s.adCredentials = AD_CREDENTIALS;
        s.timeCredentials = TIME_CREDENTIALS;
        // Far past the 400 ms total limit of testLimits(), so a slow reply times out.
        s.slowDelay = std::chrono::seconds(30);
        // Twice the 256 KiB that testLimits() accepts.
        s.oversizedBytes = 512 * 1024;
        s.pictures["/ads/house-hd.png"] = PictureSpec{.width = 1036, .height = 300};
        s.pictures["/ads/other.png"] = PictureSpec{.width = 259, .height = 100};
        return s;
    }

    void SetUp() override {
        GameFixture::SetUp();
        startServer(server);
        const std::string path = data.path() + "services.json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // load() reads it.
        std::ofstream(path) << nlohmann::json{{"adServerHost", server.url(Endpoint::Login)},
                                              {"adServerCredentials", AD_CREDENTIALS},
                                              {"timeServerHost", server.url(Endpoint::Time)},
                                              {"timeServerCredentials", TIME_CREDENTIALS}}
                                   .dump();
        setenv("WIG_CONFIG", path.c_str(), 1);
        Configuration::load();
        engine::HttpClient::getInstance()->setLimits(testLimits());
        // Log counts start after the setup's own lines.
        engine::clearLogLines();
    }
    void TearDown() override {
        engine::HttpClient::destroyInstance();
        delete VELTA::getInstance();
        delete AdsManager::getInstance();
        server.stop();
        // Unset before the reload, or the stopped server's addresses would be read again.
        unsetenv("WIG_CONFIG");
        Configuration::load();
        GameFixture::TearDown();
    }

    bool answered() { return stepUntilAnswered(harness); }

    engine::SettingsStore& settings() { return *engine::SettingsStore::getInstance(); }

    // Counts lines that begin with the prefix: for "ad", the lines "ad shown" and "no ad" give 1.
    int logCount(const std::string& prefix) const {
        int count = 0;
        for (const std::string& line : engine::logLines()) count += line.rfind(prefix, 0) == 0;
        return count;
    }
    bool anyLogContains(const std::string& text) const {
        for (const std::string& line : engine::logLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    TestPlatform platform;
    ReferenceServer server;
};
