/*
 * Holds the player's progress and the screen metrics for the run, and starts the services around
 * them. The constructor only measures the screen and seeds the random numbers; init, which works
 * once, then preloads sound, sets up ads and physics shapes, and loads the save. Points come in
 * through earnPoint, and checkUnlockOutfit turns a total into unlocks, one per call. Each change
 * is written to DataManager as it happens, and values read back are checked before they are used
 * as an index.
 */
#include "app/Game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <new>

#include "GameEngine/AdmobBannerPlugin.h"
#include "GameEngine/AdsManager.h"
#include "GameEngine/AudioManager.h"
#include "GameEngine/CommonFunction.h"
#include "GameEngine/Configuration.h"
#include "GameEngine/DataManager.h"
#include "GameEngine/PEShapeCache.h"
#include "GameEngine/VELTA.h"
#include "app/ProgressEvent.h"
#include "app/SaveWatch.h"
#include "app/StoredKeys.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/app/render_view.h"
#include "engine/scene/director.h"

namespace {

constexpr float TALL_SCREEN_RATIO = 16.0f / 9.0f;

// The switch has no default, so a compiler can warn about a mode added without a name; the last
// return serves values outside the enum.
const char* modeName(GameMode mode) {
    switch (mode) {
        case GameMode::Cheat: return "Cheat";
        case GameMode::Debug: return "Debug";
        case GameMode::DebugAndCheat: return "Debug & Cheat";
        case GameMode::Hint: return "Hint";
        case GameMode::Release: return "Release";
    }
    return "Unknown";
}

DataManager& data() { return *DataManager::getInstance(); }

// The first outfit of each character, which unlocks the character with it.
constexpr int CHARACTER_FIRST_OUTFIT[OJISAN_CHARACTER_COUNT] = {OJISAN_00_OUTFIT[0], OJISAN_01_OUTFIT[0],
                                                                OJISAN_02_OUTFIT[0]};

// Stops at the int range's ends instead of wrapping round.
int saturatingSum(int total, int n) {
    // Summed in long long because int overflow is undefined: 2147483000 + 1000 would exceed the
    // range and gives 2147483647 instead.
    const long long sum = static_cast<long long>(total) + n;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

Game* Game::_instance = nullptr;
engine::Vec2 Game::SCREEN_BASE_SIZE(640, 960);
// These two are filled by updateScreenMetrics, first run from the constructor, so they hold no
// real size before the first getInstance.
engine::Vec2 Game::SCREEN_SIZE;
engine::Vec2 Game::SCREEN_CENTER;

// Base "a" and index 3 give "a_[3]". The buffer keeps 63 characters; a longer base would lose its
// index and make different entries share one key. The format is part of the save, so changing it
// would orphan stored entries.
std::string indexedKey(const char* base, int index) {
    char key[64];
    std::snprintf(key, sizeof key, "%s_[%d]", base, index);
    return key;
}

Game* Game::getInstance() {
    if (_instance == nullptr) {
        _instance = new (std::nothrow) Game();
    }
    return _instance;
}

Game::Game() {
    // Has to come first, as the size stands in for the frame when there is no view yet.
    updateScreenMetrics();
    const engine::RenderView* view = engine::Director::getInstance()->getRenderView();
    const engine::Size frame = view != nullptr ? view->getFrameSize() : engine::Size(SCREEN_SIZE.x, SCREEN_SIZE.y);
    engine::log("Game: visible size %f x %f, frame size %f x %f", SCREEN_SIZE.x, SCREEN_SIZE.y,
                frame.width, frame.height);
    seedRandom(static_cast<long>(std::time(nullptr)));
}

void Game::updateScreenMetrics() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The top right corner of the visible area rather than its extent: an origin of (0, 20) with
    // 640 x 920 visible gives a size of 640 x 940 and a centre of (320, 480).
    SCREEN_SIZE = {origin.x + visible.width, origin.y + visible.height};
    SCREEN_CENTER = {origin.x + visible.width / 2, origin.y + visible.height / 2};
}

// Seeds the drand48 family, not rand; the same seed gives the same sequence there.
void Game::seedRandom(long seed) { srand48(seed); }

Game::~Game() { _instance = nullptr; }

// 640 x 960 is 1.5 and not tall, 720 x 1280 is exactly 16:9 and counts as tall, and 640 x 1136, at
// 1.775, just misses.
bool Game::isTallScreenSize() { return SCREEN_SIZE.y / SCREEN_SIZE.x >= TALL_SCREEN_RATIO; }

void Game::init() {
    if (isInitialized) {
        return;
    }
    // Set before the work, so a call to init from within one of the steps returns at once.
    isInitialized = true;
    for (const char* file : SOUND_BGM) {
        AudioManager::getInstance()->preloadBgm(file);
    }
    for (const char* file : SOUND_EFFECT) {
        AudioManager::getInstance()->preloadSfx(file);
    }
    setupPlugins();
    CommonFunction* platform = CommonFunction::getInstance();
    platform->initGameShare();
    platform->setGameShareInfo("Title", "Desc", Configuration::get().gamePageUrl.c_str(), "share.png");
    platform->initGameCenter();
    // The one ad-server login of the run; its answer arrives in a later frame.
    VELTA::getInstance()->logIn();
    configureAds();
    PEShapeCache::getInstance()->addBodysWithFile("physics/physics.plist");
    loadData();
    SaveWatch::start();
}

// Places are worked out here from SCREEN_SIZE and SCREEN_CENTER, so the metrics must be up to date
// first. On 640 x 960 the second Japanese banner gets y 80, and the web view goes to (490, 870).
void Game::configureAds() {
    const Configuration& config = Configuration::get();
    AdsManager& ads = *AdsManager::getInstance();
    if (engine::Device::getCurrentLanguage() == engine::LanguageType::JAPANESE) {
        ads.createBannerAdstir(config.adstirMediaId, "1", SCREEN_CENTER.x, 50, 320, 50, SCREEN_SIZE.x, SCREEN_SIZE.y);
        ads.createBannerAdstir(config.adstirMediaId, "2", SCREEN_CENTER.x, isTallScreenSize() ? 250 : 80, 300, 250,
                               SCREEN_SIZE.x, SCREEN_SIZE.y);
    } else {
        AdmobBannerPlugin::getInstance()->init();
        // The plug-in's configuration names the ad for each kind of device: a tablet asks for
        // the entry named "Banner-Phone".
        ads.createBannerAdmob(CommonFunction::getInstance()->isTablet() ? "Banner-Phone" : "Banner-Tablet");
        ads.createBannerAdmob("IABRect");
    }
    ads.createWebViewAds(0, config.adServerHost + "/ad/ios/ojisan/native_android.php", engine::Size(290, 170),
                         engine::Vec2(SCREEN_CENTER.x + 170, SCREEN_SIZE.y - 90));
    ads.initInterstitialNend(config.nendApiKey, config.nendSpotId);
    ads.initVideoAdfurikun(config.adfurikunAppId);
    ads.initOtherAID(config.aidMediaCode);
    ads.initGoodAd();
    ads.showGoodAdNextTime(false);
}

void Game::showInterstitialAds() {
    AdsManager& ads = *AdsManager::getInstance();
    if (engine::Device::getCurrentLanguage() == engine::LanguageType::JAPANESE) {
        ads.showInterstitialNend();
    } else {
        const Configuration& config = Configuration::get();
        ads.showInterstitialPlayhaven(config.playhavenToken, config.playhavenSecret, "interstitial");
    }
    ads.showGoodAdNextTime(false);
}

// The order matters: the range check on the character comes before it is used as an index, and the
// lock check comes last, once the unlocks are loaded and repaired. Corrected points and character
// are changed in memory only; the stored entries keep their old values until something saves them.
void Game::loadData() {
    playCount = data().loadData(PLAY_COUNT_KEY, 0, true);
    // A negative total (a damaged entry loads as -1) would make every outfit's threshold
    // unreachable for longer than the points shown; nothing earns a negative total.
    ojisanPoint = std::max(0, data().loadData(OJISAN_POINT_KEY, 0, true));
    currentCharacter = data().loadData(CURR_CHARACTER_KEY, 0, true);
    // Screens index the character tables with it: a damaged entry must not reach them.
    if (currentCharacter < 0 || currentCharacter >= OJISAN_CHARACTER_COUNT) currentCharacter = 0;
    stageClearRecord = data().loadData(STAGE_CELAR_RECORD_KEY, 0, true);
    for (int i = 0; i < OJISAN_OUTFIT_COUNT; ++i) {
        outfitUnlocked[i] = data().loadData(indexedKey(OUTFIT_UNLOCKED_KEY, i).c_str(), false, true);
    }
    // The first outfit and first character are open whatever the save says, so a new player has
    // something to play with.
    outfitUnlocked[0] = true;
    for (int j = 0; j < OJISAN_CHARACTER_COUNT; ++j) {
        charUnlocked[j] = data().loadData(indexedKey(CHAR_UNLOCKED_KEY, j).c_str(), false, true);
    }
    charUnlocked[0] = true;
    repairCharacterUnlocks();
    hasShowRateDialog = data().loadData(HAS_SHOW_RATE_DIALOG_KEY, false, true);
    hasClickedRate = data().loadData(HAS_CLICKED_RATE_KEY, false, true);
    hasRate = data().loadData(HAS_RATE_KEY, false, true);
    hasGotRateReward = data().loadData(HAS_GOT_RATE_REWARD, false, true);
    isResumeFromAdDash = data().loadData(IS_RESUME_FROM_ADDASH_KEY, true, true);
    gameTutorDone = data().loadData(GAME_TUTOR_KEY, false, true);
    resultTutorDone = data().loadData(RESULT_TUTOR_KEY, false, true);
    // A damaged save may name a character that is still locked, which the title cannot start a
    // play with; the first unlocked one plays instead.
    if (!charUnlocked[currentCharacter]) {
        engine::log("Game: the saved character %d is locked; the first unlocked one plays", currentCharacter);
        // The search can't run off the end, because character 0 was opened above; a saved 2 that
        // is locked therefore becomes 0.
        currentCharacter = static_cast<int>(std::find(charUnlocked.begin(), charUnlocked.end(), true) -
                                            charUnlocked.begin());
    }
}

// Saves made before an unlock was one commit may hold an outfit without the character it
// unlocks; the character comes with it, as it would have.
void Game::repairCharacterUnlocks() {
    // Held to the end of the function, so that all repairs fall within one event. The loop starts
    // at 1 because character 0 is open already.
    const ProgressEvent repair;
    for (int c = 1; c < OJISAN_CHARACTER_COUNT; ++c) {
        if (outfitUnlocked[CHARACTER_FIRST_OUTFIT[c]] && !charUnlocked[c]) {
            engine::log("Game: outfit %d was kept without its character; unlocking character %d",
                        CHARACTER_FIRST_OUTFIT[c], c);
            unlockChar(c);
        }
    }
}

void Game::setMode(GameMode newMode) {
    mode = newMode;
    engine::log("Game mode set to %s", modeName(mode));
}

bool Game::isDebugMode() const { return mode == GameMode::Debug || mode == GameMode::DebugAndCheat; }

// Languages other than Japanese and Chinese read as English. The ad set-up makes a coarser choice,
// Japanese or not, so Chinese players get the same ads as English ones.
std::string Game::getLanguage() const {
    switch (engine::Device::getCurrentLanguage()) {
        case engine::LanguageType::JAPANESE: return "ja";
        case engine::LanguageType::CHINESE: return "cn";
        default: return "en";
    }
}

void Game::earnPoint(int n) {
    // Alive until the function returns, so the save and the journal entry belong to the same
    // event.
    const ProgressEvent point;
    ojisanPoint = saturatingSum(ojisanPoint, n);
    data().saveData(OJISAN_POINT_KEY, ojisanPoint, true);
    ProgressEvent::journal("point", {{"total", ojisanPoint}});
    sendRanking(Configuration::get().leaderboardId.c_str(), ojisanPoint);
}

// Unlocks at most one outfit per call and returns true if it did; a caller who wants them all
// repeats until false. The first locked outfit that is too dear ends the search, so outfits open
// in index order even if a later one costs less. Points are compared, not spent: a total that
// covers outfits 1 and 2 opens 1 on the first call and 2 on the next.
bool Game::checkUnlockOutfit() {
    for (int i = 0; i < OJISAN_OUTFIT_COUNT; ++i) {
        if (outfitUnlocked[i]) {
            continue;
        }
        if (ojisanPoint < OUTFIT_REQUIREMENT[i]) {
            return false;
        }
        unlockOutfit(i);
        return true;
    }
    return false;
}

// The outfit and the character it brings are one commit.
void Game::unlockOutfit(int i) {
    const ProgressEvent unlock;
    // Set in memory before checkUnlockOutfit can run again, which would otherwise pick this outfit
    // a second time.
    outfitUnlocked[i] = true;
    data().saveData(indexedKey(OUTFIT_UNLOCKED_KEY, i).c_str(), true, true);
    engine::log("Unlock Outfit %d", i);
    ProgressEvent::journal("unlock", {{"outfit", i}});
    checkUnlockChar(i);
}

// Takes an outfit index, not a character. Outfits other than the first of character 1 or 2 change
// nothing, and character 0 needs no case as loadData opens it.
void Game::checkUnlockChar(int i) {
    if (i == CHARACTER_FIRST_OUTFIT[1]) {
        unlockChar(1);
    }
    if (i == CHARACTER_FIRST_OUTFIT[2]) {
        unlockChar(2);
    }
}

// Opens no ProgressEvent itself; unlockOutfit and repairCharacterUnlocks hold one around the call.
// The index isn't checked, so c must be below OJISAN_CHARACTER_COUNT.
void Game::unlockChar(int c) {
    charUnlocked[c] = true;
    data().saveData(indexedKey(CHAR_UNLOCKED_KEY, c).c_str(), true, true);
    engine::log("Unlock char %d", c);
}
