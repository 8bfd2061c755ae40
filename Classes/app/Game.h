#pragma once
// The game state: the player's progress, saved at once on every change, the progression
// rules (a point per first clear, outfits unlocked one by one by points, a character with
// its first outfit), the screen metrics every scene lays itself out by, and the one-time
// set-up of the services at start-up.
#include <array>
#include <string>

#include "GameEngine/FacebookPlugin.h"
#include "GameEngine/ReviewPlugin.h"
#include "GameEngine/StorePlugin.h"
#include "app/GameContent.h"
#include "engine/base/geometry.h"

enum class GameMode : int { Cheat = 0, Debug = 1, DebugAndCheat = 2, Hint = 3, Release = 4 };

// Game also hears the store, review-prompt and Facebook plug-ins (GameStoreAndSocial.cpp).
class Game : public StoreListener, public ReviewListener, public FacebookListener {
public:
    // First called after the design resolution is set: construction captures the screen metrics.
    static Game* getInstance();
    // Virtual: the plug-ins know Game through their listener interfaces.
    virtual ~Game();

    // Design units. SCREEN_SIZE is the right and top edge of the visible area.
    static engine::Vec2 SCREEN_BASE_SIZE;
    static engine::Vec2 SCREEN_SIZE;
    static engine::Vec2 SCREEN_CENTER;
    // Takes SCREEN_SIZE and SCREEN_CENTER from the director's visible area. Construction does it;
    // call it again when the design resolution or the screen changes (the solver's simulations).
    static void updateScreenMetrics();
    // Seeds the random draws (the ojisan's outfit). Construction seeds from the clock; a test or
    // a replay that needs the same draws again fixes the seed.
    static void seedRandom(long seed);
    // At least 16:9 tall, exactly 16:9 included.
    static bool isTallScreenSize();

    // Preloads the sounds, reads the body file and loads the saved progress; a second call
    // does nothing.
    void init();
    void loadData();
    // Banners by device language, then the interstitial, video, AID and GoodAd networks.
    void configureAds();

    void setMode(GameMode mode);
    bool isDebugMode() const;
    // "ja", "cn" or "en", from the device language.
    std::string getLanguage() const;

    // The interstitial of every third finished play: nend in Japanese, Playhaven otherwise.
    void showInterstitialAds();

    // Adds the points, saves the total and posts it to the leaderboard.
    void earnPoint(int n);
    // Unlocks the first locked outfit if the points reach it; true if it did.
    bool checkUnlockOutfit();
    void unlockOutfit(int i);
    void checkUnlockChar(int i);
    void unlockChar(int c);

    // The store page, the game service and the plug-ins (GameStoreAndSocial.cpp). Only
    // rateApp, showLeaderboard and sendRanking are used by the game.
    void iapPurchase(const std::string& product);
    void iapRestore();
    void showReview(bool force);
    // Opens the app's store page; false when it could not be opened.
    bool rateApp();
    void signInGooglePlayServices();
    void signOutGooglePlayServices();
    bool isSignedInGooglePlayServices();
    void showAchievements();
    void showLeaderboard(const char* leaderboard);
    void sendRanking(const char* leaderboard, int score);
    void sendAchievement(const char* achievement, float value);
    void logInFacebook();
    void logOutFacebook();
    bool isLoggedInFacebook();

    void onSuccess(const std::string& product) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool ok, const std::string& message) override;
    void onRate() override;

    int currentCharacter = 0;
    int currentStage = 1;
    int stageClearRecord = 0;
    int ojisanPoint = 0;
    int playCount = 0;
    std::array<bool, OJISAN_CHARACTER_COUNT> charUnlocked{};
    std::array<bool, OJISAN_OUTFIT_COUNT> outfitUnlocked{};
    bool hasShowRateDialog = false;
    bool hasClickedRate = false;
    bool hasRate = false;
    bool hasGotRateReward = false;
    bool isResumeFromAdDash = true;
    bool isTitleBgmPending = true;
    bool gameTutorDone = false;
    bool resultTutorDone = false;
    bool isInitialized = false;
    // No named mode until start-up sets one.
    GameMode mode = static_cast<GameMode>(5);

private:
    Game();
    // The review-prompt and store plug-ins with Game as their listener, and the Facebook one.
    void setupPlugins();
    void repairCharacterUnlocks();

    static Game* _instance;
};

// The stored key of entry `index` of an indexed value: "OUTFIT_UNLOCKED_KEY_[3]".
std::string indexedKey(const char* base, int index);
