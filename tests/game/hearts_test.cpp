/*
 * Checks the heart counter that refills with time: what it stores, what it credits on loading and
 * on each tick, and how a time server corrects a phone clock that was moved. Tests seed the store
 * before init(), then move platform.now by hand, so no real time has to pass for a refill. Refills
 * are reckoned from lastSaveTime, with the cheat time found by comparing two server answers added
 * on top. setCanGetServerTime(true) only sends the request, so a test must wait with answered()
 * before it reads what the reply changed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "GameEngine/Base64.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/Heart.h"
#include "tests/support/services_fixture.h"

namespace {

// Seconds until one heart refills: half an hour.
constexpr int INTERVAL = 1800;

class HeartsTest : public ServicesFixture {
protected:
    // The time is stored as text and the count as a number, and both must be in place before
    // init() reads them.
    void store(int hearts, int lastSaveTime) {
        DataManager::getInstance()->saveData("HEART_COUNT", hearts, true);
        DataManager::getInstance()->saveData("HM_LAST_SAVE_TIME", std::to_string(lastSaveTime), true);
    }
    // The "0" default keeps stoi from throwing when the key was never written.
    int storedLastSaveTime() { return std::stoi(DataManager::getInstance()->loadData("HM_LAST_SAVE_TIME", "0", true)); }

    // Asks the time server, which answers `serverTime`, and waits for the reply.
    void askServer(Heart& heart, int serverTime) {
        // The answer has to be set before the request goes out. A failing ASSERT below ends only
        // this helper, not the test that called it.
        server.setServerTime(serverTime);
        heart.setCanGetServerTime(true);
        ASSERT_TRUE(answered());
    }
};

TEST_F(HeartsTest, AFreshInstallStartsFullWithTheRefillTimeNow) {
    Heart heart;
    heart.init(5, INTERVAL);
    EXPECT_EQ(heart.getHeartCount(), 5);
    EXPECT_EQ(heart.manager->lastSaveTime, platform.now);
    EXPECT_EQ(storedLastSaveTime(), platform.now);
    EXPECT_EQ(DataManager::getInstance()->loadData("HEART_COUNT", 0, true), 5);
    EXPECT_EQ(heart.manager->getStatus(), 0);
}

TEST_F(HeartsTest, LoadingCreditsTheHeartsThatCameDueWhileAway) {
    const struct {
        int secondsAgo;
        int hearts;
        int lastSaveTimeAfter;  // from now
    } cases[] = {
        {3 * INTERVAL + 10, 5, 0},                     // 2 + 3 reaches the maximum: the timer restarts
        {2 * INTERVAL, 4, 0},                          // two intervals on from the old refill time
        {INTERVAL - 1, 2, -(INTERVAL - 1)},            // nothing due yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondsAgo);
        store(2, platform.now - c.secondsAgo);
        Heart heart;
        heart.init(5, INTERVAL);
        EXPECT_EQ(heart.getHeartCount(), c.hearts);
        EXPECT_EQ(heart.manager->lastSaveTime, platform.now + c.lastSaveTimeAfter);
        EXPECT_EQ(storedLastSaveTime(), platform.now + c.lastSaveTimeAfter);
    }
}

TEST_F(HeartsTest, TakingAHeartFromAFullCounterStartsTheTimerAndOtherwiseLeavesIt) {
    // The old time is 5000 s back, more than two intervals. Taking a heart from a full counter
    // must restart it, or two hearts would be due at once.
    store(5, platform.now - 5000);
    Heart heart;
    heart.init(5, INTERVAL);
    platform.now += 100;
    EXPECT_TRUE(heart.removeHeart(1));
    EXPECT_EQ(heart.manager->lastSaveTime, platform.now);
    platform.now += 100;
    EXPECT_TRUE(heart.removeHeart(1));
    EXPECT_EQ(heart.manager->lastSaveTime, platform.now - 100);
    EXPECT_EQ(heart.getHeartCount(), 3);
    // Taking none, or 4 out of 3, is refused as a whole and the count stays as it was.
    EXPECT_FALSE(heart.removeHeart(0));
    EXPECT_FALSE(heart.removeHeart(4));
    EXPECT_EQ(heart.getHeartCount(), 3);
}

TEST_F(HeartsTest, TickAddsAtMostOneDueHeartPerCall) {
    Heart heart;
    heart.init(5, INTERVAL);
    heart.removeHeart(3);
    // Two hearts come due, 2 + 2 = 4, but each tick adds one and moves the refill time on by one
    // interval. The third tick finds nothing due and a full interval left.
    platform.now += 2 * INTERVAL;
    heart.tick();
    EXPECT_EQ(heart.getHeartCount(), 3);
    heart.tick();
    EXPECT_EQ(heart.getHeartCount(), 4);
    heart.tick();
    EXPECT_EQ(heart.getHeartCount(), 4);
    EXPECT_EQ(heart.getTimerCountToNextHeart(), INTERVAL);
}

TEST_F(HeartsTest, AClockMovedAheadOfTheServerDelaysTheNextHeartByTheCheatTime) {
    Heart heart;
    heart.init(5, INTERVAL);
    heart.removeHeart(1);
    // The phone is 100 s ahead. This first answer only records the difference as the base for
    // later ones, so the cheat time stays 0.
    server.setServerTime(platform.now - 100);
    heart.setCanGetServerTime(true);
    // While the answer is awaited the status is 2, and neither new hearts nor a remaining time are
    // given out.
    EXPECT_EQ(heart.manager->getStatus(), 2);
    EXPECT_EQ(heart.manager->getNewHeartsCount(INTERVAL), 0);
    EXPECT_EQ(heart.getTimerCountToNextHeart(), 0);
    ASSERT_TRUE(answered());
    EXPECT_EQ(heart.manager->diffTime, 100);
    EXPECT_EQ(heart.manager->cheatTime, 0);
    const ReceivedRequest request = server.received(Endpoint::Time).back();
    EXPECT_EQ(request.path, "/quillbay/getCurrentTime.php");
    EXPECT_EQ(request.body, "");
    EXPECT_EQ(request.authorization, "Basic " + base64Encode(TIME_CREDENTIALS));

    platform.now += 60;
    // The phone now leads by 700 s, and 700 - 100 = 600 s is the cheat time. With 60 s already
    // gone, the next heart is 1800 + 600 - 60 = 2340 s away.
    askServer(heart, platform.now - 700);
    EXPECT_EQ(heart.manager->cheatTime, 600);
    EXPECT_EQ(logCount("HeartManager - cheat time: 600"), 1);
    EXPECT_EQ(heart.getTimerCountToNextHeart(), INTERVAL + 600 - 60);
    // A full interval has now passed since the heart was taken. Without the correction the tick
    // would add it here.
    platform.now += INTERVAL - 60;
    heart.tick();
    EXPECT_EQ(heart.getHeartCount(), 4) << "due only 600 s later";
    platform.now += 600;
    heart.tick();
    EXPECT_EQ(heart.getHeartCount(), 5);
    EXPECT_FALSE(anyLogContains("example-passw0rd1"));
}

TEST_F(HeartsTest, AFailedOrMalformedTimeReplySwitchesTheCorrectionOffAndStoresNothing) {
    Heart heart;
    heart.init(5, INTERVAL);
    heart.removeHeart(1);
    for (Fault fault : {Fault::Slow, Fault::Status500, Fault::Garbage, Fault::NotObject, Fault::Oversized,
                        Fault::WrongCredentials}) {
        SCOPED_TRACE(int(fault));
        server.setFault(Endpoint::Time, fault);
        // A value is planted so that finding 0 afterwards shows that the failed reply reset it.
        heart.manager->serverTime = 12345;
        engine::clearLogLines();
        heart.setCanGetServerTime(true);
        ASSERT_TRUE(answered());
        EXPECT_EQ(heart.manager->serverTime, 0);
        EXPECT_EQ(logCount("error buffer: "), 1);
        // Each kind of failure logs exactly one line, so a bad reply cannot also pass as a server
        // time.
        EXPECT_EQ(engine::logLines().size(), 1u);
        EXPECT_FALSE(heart.manager->hasDiffTimeRecord);
        EXPECT_FALSE(DataManager::getInstance()->loadData("HM_HAS_DT_RECORD", false, true));
        EXPECT_EQ(heart.getTimerCountToNextHeart(), INTERVAL) << "the phone's clock alone";
    }
}

TEST_F(HeartsTest, ATimeServerThatIsDownLeavesThePhoneClockInCharge) {
    Scenario down = scenario();
    down.fault(Endpoint::Time) = Fault::Down;
    ReferenceServer downServer(down);
    startServer(downServer);
    Heart heart;
    // The address of the stopped server is set before init() and before the request that should
    // fail on it.
    heart.setServerInform(downServer.url(Endpoint::Time) + "/quillbay/", "getCurrentTime.php", TIME_CREDENTIALS);
    heart.init(5, INTERVAL);
    heart.setCanGetServerTime(true);
    ASSERT_TRUE(answered());
    EXPECT_EQ(heart.manager->serverTime, 0);
    EXPECT_EQ(logCount("error buffer: "), 1);
    // The status goes back to 0, so a server that cannot be reached does not hold up the refills.
    EXPECT_EQ(heart.manager->getStatus(), 0);
}

}  // namespace

// A time server far from the phone's clock, or one that jumps, must not wrap the int seconds.
TEST_F(HeartsTest, ServerTimesFarOffStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    Heart heart;
    heart.init(5, INTERVAL);
    heart.removeHeart(1);
    // The difference is phone time minus server time. Taking away -2000000000 goes past the int
    // range, so it stops at the maximum.
    askServer(heart, -2000000000);
    EXPECT_EQ(heart.manager->diffTime, std::numeric_limits<int>::max());
    // The new difference less the stored maximum falls below the range and stops at the minimum.
    // Added to the interval, that leaves a hugely negative time to the next heart.
    askServer(heart, 2000000000);
    EXPECT_EQ(heart.manager->cheatTime, std::numeric_limits<int>::min());
    EXPECT_LT(heart.getTimerCountToNextHeart(), -1000000000) << "overdue, not wrapped to far ahead";
}

// Hearts that go while the time server is asked (under way, or answered and waiting for the
// frame) take the request with it: the reply reaches no one and nothing is stored.
TEST_F(HeartsTest, HeartsEndedBeforeTheServerTimeIsDeliveredCancelTheRequest) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (const bool answerArrived : {false, true}) {
        SCOPED_TRACE(answerArrived ? "answered" : "under way");
        // The slow server keeps the request under way. In the other round the answer reaches the
        // client, but no frame runs to deliver it.
        server.setFault(Endpoint::Time, answerArrived ? Fault::None : Fault::Slow);
        auto heart = std::make_unique<Heart>();
        heart->init(5, INTERVAL);
        engine::clearLogLines();
        heart->setCanGetServerTime(true);
        ASSERT_EQ(client->getPendingCount(), 1u);
        if (answerArrived) {
            ASSERT_TRUE(client->waitForFinishedTransfer(std::chrono::seconds(20)));
        }
        // Destroying the hearts must withdraw the request at once. A reply delivered later would
        // call into a destroyed object.
        heart.reset();
        EXPECT_EQ(client->getPendingCount(), 0u);
        // A few frames give a reply that was left behind the chance to show itself in the log or
        // the store.
        harness.step(3);
        EXPECT_EQ(logCount("current server time"), 0);
        EXPECT_EQ(logCount("error buffer"), 0);
        EXPECT_FALSE(DataManager::getInstance()->loadData("HM_HAS_DT_RECORD", false, true));
    }
}
