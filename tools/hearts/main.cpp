// Shows the hearts at work: a counter of 5 that refills one heart every few seconds, its clock
// checked against the reference time server on 127.0.0.1. Halfway through, the phone's clock is
// moved 600 seconds ahead; the next server reply measures that as cheat time and the refill
// waits for it. Saves go to a scratch folder that is removed at the end.
//
//   hearts [--seconds N] [--interval S]     (defaults: 12 seconds, one heart per 3 seconds)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "GameEngine/CommonFunction.h"
#include "GameEngine/Heart.h"
#include "engine/base/log.h"
#include "engine/network/http_client.h"
#include "engine/storage/file_utils.h"
#include "engine/storage/settings_store.h"
#include "reference_server.h"

namespace {

constexpr char CREDENTIALS[] = "heartclock:demo-password-0001";
constexpr int CHEAT_SECONDS = 600;

// The phone's clock: the real one, plus however far the player has moved it.
class MovableClock : public CommonFunction {
public:
    int32_t getCurrentTime() override { return int32_t(std::time(nullptr)) + ahead; }
    int ahead = 0;
};

// Sends nothing new; waits until the reply of what is in flight has been handed over.
void waitForServer() {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    while (client->getPendingCount() > 0) {
        client->waitForFinishedTransfer(std::chrono::seconds(5));
        client->dispatchCompletions();
    }
}

int option(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = option(argc, argv, "--seconds", 12);
    const int interval = option(argc, argv, "--interval", 3);
    engine::setLogToStderr(false);
    std::string scratch = (std::filesystem::temp_directory_path() / "hearts-XXXXXX").string();
    if (!mkdtemp(scratch.data())) return 1;
    engine::FileUtils::getInstance()->setWritablePath(scratch);

    Scenario scenario;
    scenario.timeCredentials = CREDENTIALS;
    ReferenceServer server(scenario);
    std::string error;
    if (!server.start(error)) {
        std::fprintf(stderr, "hearts: %s\n", error.c_str());
        return 1;
    }
    MovableClock clock;
    CommonFunction::setInstance(&clock);
    const int serverBehind = 100;
    server.setServerTime(clock.getCurrentTime() - serverBehind);

    {
        Heart heart;
        heart.setServerInform(server.url(Endpoint::Time) + "/quillbay/", "getCurrentTime.php", CREDENTIALS);
        heart.init(5, interval);
        heart.removeHeart(4);
        heart.setCanGetServerTime(true);
        waitForServer();
        std::printf("time server %s; the phone's clock is %d s ahead of it\n", server.url(Endpoint::Time).c_str(),
                    serverBehind);
        for (int second = 0; second <= seconds; ++second) {
            if (second == seconds / 2) {
                clock.ahead += CHEAT_SECONDS;
                server.setServerTime(clock.getCurrentTime() - serverBehind - CHEAT_SECONDS);
                heart.updateServerTime();
                waitForServer();
                std::printf("the phone's clock moves %d s ahead: measured as cheat time, it refills nothing early\n",
                            CHEAT_SECONDS);
            } else {
                server.setServerTime(clock.getCurrentTime() - serverBehind - (second > seconds / 2 ? CHEAT_SECONDS : 0));
            }
            heart.tick();
            const std::string next = heart.getHeartCount() >= heart.getMaxHeart()
                                         ? std::string("full")
                                         : "next heart in " + std::to_string(heart.getTimerCountToNextHeart()) + " s";
            std::printf("%3d s  hearts %d/%d  %s  cheat time %d s\n", second, heart.getHeartCount(),
                        heart.getMaxHeart(), next.c_str(), heart.manager->cheatTime);
            std::fflush(stdout);
            if (second < seconds) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    engine::HttpClient::destroyInstance();
    CommonFunction::setInstance(nullptr);
    server.stop();
    engine::SettingsStore::reset();
    std::filesystem::remove_all(scratch);
    return 0;
}
