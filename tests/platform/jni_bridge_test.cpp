// The phone's bridge against a real Java virtual machine, started here through the invocation
// API, with the test's stand-in of the platform class (tests/platform/java, compiled by the
// build) on its class path.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameEngine/CallbackManager.h"
#include "engine/app/headless_harness.h"
#include "jni/JniCommonFunction.h"
#include "jni/JniSupport.h"
#include "tests/support/noting_video_handler.h"

namespace {

// One machine per process, kept to the end: a JVM cannot be started twice.
JavaVM* startJavaVM() {
    // The initializer of a static local runs once, so every later call gets the same pointer. A
    // failed start is remembered as null too and is not tried again.
    static JavaVM* vm = [] {
        // The option points into this string's buffer, so the string has to live until
        // JNI_CreateJavaVM returns. -Xrs makes the machine use fewer operating system signals,
        // which leaves them to the test process.
        std::string classPath = std::string("-Djava.class.path=") + WIG_JAVA_DOUBLE_JAR;
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
        // The 2 is the number of options and must change with the array. JNI_FALSE makes an option
        // the machine does not know fail the start instead of being skipped.
        JavaVMInitArgs arguments{JNI_VERSION_1_8, 2, options, JNI_FALSE};
        JavaVM* started = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&started, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) return (JavaVM*)nullptr;
        return started;
    }();
    return vm;
}

// Class names take slashes here, the form JNI's FindClass expects.
constexpr char DOUBLE_CLASS[] = "com/tarvolin/gameengine/CommonFunction";
// What the stand-in answers for getOSVersion and accepts as installed: Latin, kana and a
// character beyond the basic plane joined into one emoji.
const std::string TEXT = "wig かつら 👨‍🦲";

// Points the bridge at the running machine before each test and keeps an environment of its own
// for calling the Java double directly.
class JniBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(startJavaVM(), nullptr) << "the Java virtual machine did not start";
        // The machine has to be set before getEnv can find this thread's environment. It is set
        // again for each test, since one of them replaces it for a while.
        JniSupport::setJavaVM(startJavaVM());
        env = JniSupport::getEnv();
        ASSERT_NE(env, nullptr);
        // The Java double lives as long as the machine, so calls noted by an earlier test are
        // taken out and dropped.
        takeCalls();
        CommonFunction::setInstance(&bridge);
    }
    void TearDown() override {
        // The handler may be a local of the test that has just ended, and the manager is shared,
        // so its pointer is cleared.
        CallbackManager::getInstance()->currentHandler = nullptr;
        CommonFunction::setInstance(nullptr);
    }

    // A static method of the stand-in, called directly.
    std::string takeCalls() {
        // Returns the noted calls and empties the list, so that each check sees only what came
        // after the last one. A failed lookup gives "?", which no test expects, rather than an
        // empty text that would read as no calls.
        JniSupport::StaticMethod method;
        if (!JniSupport::getStaticMethodInfo(method, DOUBLE_CLASS, "takeCalls", "()Ljava/lang/String;")) return "?";
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(method.classRef, method.methodId));
        std::string calls = JniSupport::jstring2string(env, text);
        env->DeleteLocalRef(text);
        // The lookup hands over a local reference to the class, and the caller has to delete it.
        // The thread never returns to Java, so nothing would release it automatically.
        env->DeleteLocalRef(method.classRef);
        return calls;
    }
    // Asks the Java double to raise one named video event on a thread of its own. The tests step
    // the harness right afterwards, so they rely on the event having been passed on by the time
    // this returns.
    void raiseOnJavaThread(const char* event) {
        JniSupport::StaticMethod method;
        // A failed ASSERT leaves only this helper; the calling test goes on with a failure
        // recorded.
        ASSERT_TRUE(JniSupport::getStaticMethodInfo(method, DOUBLE_CLASS, "raiseOnThread", "(Ljava/lang/String;)V"));
        jstring name = env->NewStringUTF(event);
        env->CallStaticVoidMethod(method.classRef, method.methodId, name);
        ASSERT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(method.classRef);
    }
    JNIEnv* env = nullptr;
    JniCommonFunction bridge;
};

// One request to the bridge together with the note it must leave on the Java side. The name only
// labels a failure.
struct Row {
    const char* name;
    std::function<void(CommonFunction&)> call;
    const char* received;  // what the platform method noted: its name and arguments, in order
};

}  // namespace

TEST_F(JniBridgeTest, EveryRequestReachesItsMethodWithItsArgumentsInOrder) {
    // The expected text follows the Java method's order, which can differ from the C++ one:
    // sendLeaderboard("id", 42) arrives as 42 and then id. The texts also show the types, as a
    // float 320 is noted as 320.0 and an int 2 as 2. A new request needs a row here.
    const Row rows[] = {
        {"scheduleNotification", [](CommonFunction& f) { f.scheduleNotification("頭が寒い", "DAILY_2100", 61, 0, true, 1440); },
         "scheduleNotification|頭が寒い|DAILY_2100|61|0|true|1440"},
        {"cancelNotification", [](CommonFunction& f) { f.cancelNotification("DAILY_2100"); }, "cancelNotification|DAILY_2100"},
        {"cancelAllNotifications", [](CommonFunction& f) { f.cancelAllNotifications(); }, "cancelAllNotifications"},
        {"initGameShare", [](CommonFunction& f) { f.initGameShare(); }, "initGameShare"},
        {"setGameShareInfo", [](CommonFunction& f) { f.setGameShareInfo("Title", "Desc", "http://x.y/", "share.png"); },
         "setGameShareInfo|Title|Desc|http://x.y/|share.png"},
        {"showGameShare", [](CommonFunction& f) { f.showGameShare(); }, "showGameShare"},
        {"showGameShareMail", [](CommonFunction& f) { f.showGameShareMail(); }, "showGameShareMail"},
        {"showGameShareTwitter", [](CommonFunction& f) { f.showGameShareTwitter(); }, "showGameShareTwitter"},
        {"showGameShareFacebook", [](CommonFunction& f) { f.showGameShareFacebook(); }, "showGameShareFacebook"},
        {"showGameShareLine", [](CommonFunction& f) { f.showGameShareLine(); }, "showGameShareLine"},
        {"resetGameShared", [](CommonFunction& f) { f.resetGameShared(); }, "resetGameShared"},
        {"initGameCenter", [](CommonFunction& f) { f.initGameCenter(); }, "initGameCenter"},
        {"signInGooglePlayServices", [](CommonFunction& f) { f.signInGooglePlayServices(); }, "signInGooglePlayServices"},
        {"signOutGooglePlayServices", [](CommonFunction& f) { f.signOutGooglePlayServices(); }, "signOutGooglePlayServices"},
        {"showLeaderboard", [](CommonFunction& f) { f.showLeaderboard("CgkIwigExample0001"); }, "showLeaderboard|CgkIwigExample0001"},
        {"sendLeaderboard", [](CommonFunction& f) { f.sendLeaderboard("id", 42); }, "sendLeaderboard|42|id"},
        {"showAchievements", [](CommonFunction& f) { f.showAchievements(); }, "showAchievements"},
        {"sendAchievement", [](CommonFunction& f) { f.sendAchievement("first", 0.5f); }, "sendAchievement|first|0.5"},
        {"initAmazon", [](CommonFunction& f) { f.initAmazon("key", true); }, "initAmazon|key|true"},
        {"showAmazon", [](CommonFunction& f) { f.showAmazon(); }, "showAmazon"},
        {"hideAmazon", [](CommonFunction& f) { f.hideAmazon(); }, "hideAmazon"},
        {"showAmazonDialog", [](CommonFunction& f) { f.showAmazonDialog(); }, "showAmazonDialog"},
        {"showDialogAds", [](CommonFunction& f) { f.showDialogAds("新作", "どう？", "いいえ", "はい", "https://a.b/c"); },
         "showDialogAds|新作|どう？|いいえ|はい|https://a.b/c"},
        {"initAdstir", [](CommonFunction& f) { f.initAdstir("MEDIA", 2, 320, 250.5f, 300, 250, 640, 1136); },
         "initAdstir|MEDIA|2|320.0|250.5|300.0|250.0|640.0|1136.0"},
        {"showAdstir", [](CommonFunction& f) { f.showAdstir(1); }, "showAdstir|1"},
        {"hideAdstir", [](CommonFunction& f) { f.hideAdstir(-3); }, "hideAdstir|-3"},
        {"initAID", [](CommonFunction& f) { f.initAID("431ed7"); }, "initAID|431ed7"},
        {"startAIDLoading", [](CommonFunction& f) { f.startAIDLoading(); }, "startAIDLoading"},
        {"stopAIDLoading", [](CommonFunction& f) { f.stopAIDLoading(); }, "stopAIDLoading"},
        {"showAIDDialog", [](CommonFunction& f) { f.showAIDDialog(); }, "showAIDDialog"},
        {"initNendInterstitial", [](CommonFunction& f) { f.initNendInterstitial("bc78", "482913"); },
         "initNendInterstitial|bc78|482913"},
        {"showNendInterstitial", [](CommonFunction& f) { f.showNendInterstitial(); }, "showNendInterstitial"},
        {"showPlayhavenInterstitial", [](CommonFunction& f) { f.showPlayhavenInterstitial("t", "s", "interstitial"); },
         "showPlayhavenInterstitial|t|s|interstitial"},
        {"initAppFlood", [](CommonFunction& f) { f.initAppFlood("k", "s"); }, "initAppFlood|k|s"},
        {"showAppFloodFullScreen", [](CommonFunction& f) { f.showAppFloodFullScreen(); }, "showAppFloodFullScreen"},
        {"initAdfurikunVideo", [](CommonFunction& f) { f.initAdfurikunVideo("928b"); }, "initAdfurikunVideo|928b"},
        {"showAdfurikunVideo", [](CommonFunction& f) { f.showAdfurikunVideo(); }, "showAdfurikunVideo"},
        {"initSmaadVideo", [](CommonFunction& f) { f.initSmaadVideo("app", "zone"); }, "initSmaadVideo|app|zone"},
        {"showSmaadVideo", [](CommonFunction& f) { f.showSmaadVideo(); }, "showSmaadVideo"},
        {"initGoodAd", [](CommonFunction& f) { f.initGoodAd(); }, "initGoodAd"},
        {"showGoodAd", [](CommonFunction& f) { f.showGoodAd(); }, "showGoodAd"},
    };
    for (const Row& row : rows) {
        row.call(bridge);
        // Taking the calls after each row also catches a request that reaches a second method or
        // the same one twice, since the whole text must match.
        EXPECT_EQ(takeCalls(), row.received) << row.name;
    }
}

TEST_F(JniBridgeTest, QueriesConvertTheAnswersBack) {
    EXPECT_EQ(bridge.getPackageName(), "a.b");
    EXPECT_EQ(bridge.getPackageVersion(), "2.1");
    // The emoji lies outside the basic plane and takes surrogate pairs in a Java string. JNI's own
    // UTF calls use a modified encoding for such characters, so the text comes through intact only
    // if the bridge converts between UTF-16 and standard UTF-8.
    EXPECT_EQ(bridge.getOSVersion(), TEXT);
    EXPECT_EQ(bridge.getModelName(), "") << "a null Java string";
    // 0x1_8000_0005: the low 32 bits, read as signed.
    EXPECT_EQ(bridge.getCurrentTime(), -2147483643);
    // The same text now goes the other way, as an argument, and the double has to recognise it.
    EXPECT_TRUE(bridge.isAppInstalled(TEXT));
    EXPECT_FALSE(bridge.isAppInstalled("other://"));
    EXPECT_TRUE(bridge.isTablet());
    EXPECT_TRUE(bridge.isNotificationScheduled("DAILY_2100"));
    EXPECT_EQ(bridge.getScheduledNotifications(), "DAILY_2100");
    EXPECT_TRUE(bridge.isGameShared());
    EXPECT_TRUE(bridge.isSignedInGooglePlayServices());
    EXPECT_TRUE(bridge.isGoodAdShowing());
    // Taken once at the end, the notes must show one call per query, in the order asked. Lines
    // separate the calls and bars their arguments.
    EXPECT_EQ(takeCalls(),
              "getPackageName\ngetPackageVersion\ngetOSVersion\ngetModelName\ngetCurrentTime\nisAppInstalled|" + TEXT +
                  "\nisAppInstalled|other://\nisTablet\nisNotificationScheduled|DAILY_2100\ngetScheduledNotifications\n"
                  "isGameShared\nisSignedInGooglePlayServices\nisGoodAdShowing");
}

TEST_F(JniBridgeTest, TheRowsWithoutAPlatformMethodCallNothing) {
    // These requests exist in the interface but have nothing behind them on this platform. They
    // must return quietly, and the query must answer false.
    bridge.initImobile("a", "b", "c");
    bridge.showImobileInterstitial();
    EXPECT_FALSE(bridge.isImobileInterstitialShowing());
    EXPECT_EQ(takeCalls(), "");
}

namespace {

// The machine as the bridge sees it when it counts local references: its environment is a
// copy of the real one whose functions that make or delete a local reference keep a count of
// the live ones, and pass everything on to the real environment.
class CountingJni {
public:
    // Fetches the environment of the calling thread, so this has to be built on a thread attached
    // to the machine, the same one that later makes the counted calls.
    explicit CountingJni(JavaVM* vm) {
        vm->GetEnv(reinterpret_cast<void**>(&realEnv), JNI_VERSION_1_6);
        real = *realEnv->functions;
        // Starts as a full copy. An entry not replaced below would still be the real function but
        // would receive the counting environment instead of the real one, so a JNI function the
        // bridge begins to use needs a wrapper here.
        table = real;
        // The table holds plain C function pointers. Only lambdas without captures convert to
        // them, which is why all the state they use is static.
        table.FindClass = [](JNIEnv*, const char* name) { return made(real.FindClass(realEnv, name)); };
        table.NewString = [](JNIEnv*, const jchar* units, jsize length) {
            return made(real.NewString(realEnv, units, length));
        };
        table.DeleteLocalRef = [](JNIEnv*, jobject object) {
            // JNI allows deleting null, and made() does not count null either, so the two sides
            // stay balanced.
            if (object != nullptr) --live;
            real.DeleteLocalRef(realEnv, object);
        };
        // A method ID is not a reference, so it is passed on without being counted.
        table.GetStaticMethodID = [](JNIEnv*, jclass c, const char* n, const char* s) {
            return real.GetStaticMethodID(realEnv, c, n, s);
        };
        table.ExceptionCheck = [](JNIEnv*) { return real.ExceptionCheck(realEnv); };
        table.ExceptionClear = [](JNIEnv*) { real.ExceptionClear(realEnv); };
        table.GetStringLength = [](JNIEnv*, jstring text) { return real.GetStringLength(realEnv, text); };
        table.GetStringChars = [](JNIEnv*, jstring text, jboolean* copy) { return real.GetStringChars(realEnv, text, copy); };
        table.ReleaseStringChars = [](JNIEnv*, jstring text, const jchar* units) {
            real.ReleaseStringChars(realEnv, text, units);
        };
        table.RegisterNatives = [](JNIEnv*, jclass c, const JNINativeMethod* m, jint n) {
            return real.RegisterNatives(realEnv, c, m, n);
        };
        // The C++ environment's variadic calls go through these.
        table.CallStaticVoidMethodV = [](JNIEnv*, jclass c, jmethodID m, va_list arguments) {
            real.CallStaticVoidMethodV(realEnv, c, m, arguments);
        };
        table.CallStaticBooleanMethodV = [](JNIEnv*, jclass c, jmethodID m, va_list arguments) {
            return real.CallStaticBooleanMethodV(realEnv, c, m, arguments);
        };
        table.CallStaticLongMethodV = [](JNIEnv*, jclass c, jmethodID m, va_list arguments) {
            return real.CallStaticLongMethodV(realEnv, c, m, arguments);
        };
        // An object answer is a new local reference and counts as made; a null answer does not.
        // The void, boolean and long calls above create none.
        table.CallStaticObjectMethodV = [](JNIEnv*, jclass c, jmethodID m, va_list arguments) {
            return made(real.CallStaticObjectMethodV(realEnv, c, m, arguments));
        };
        countingEnv.functions = &table;
        machine = *vm->functions;
        // Whoever asks the machine for an environment gets the counting one, whatever the thread
        // or version. The real environment behind it belongs to a single thread, so calls must not
        // come from another.
        machine.GetEnv = [](JavaVM*, void** env, jint) {
            *env = &countingEnv;
            return jint(JNI_OK);
        };
        countingVM.functions = &machine;
    }

    JavaVM* vm() { return &countingVM; }
    // Local references made and not yet deleted. The test sets it to 0 before each measured call;
    // afterwards a positive number is a leak, and a negative one means more deletions than
    // creations.
    static inline int live = 0;

private:
    // Counts a reference on its way through. As a template it hands back the same type it was
    // given, such as jclass or jstring, without a cast.
    template <typename Reference>
    static Reference made(Reference reference) {
        if (reference != nullptr) ++live;
        return reference;
    }

    // Shared by all instances, so only one CountingJni can be in use at a time, and building
    // another overwrites these tables.
    static inline JNIEnv* realEnv = nullptr;
    static inline JNINativeInterface_ real{};
    static inline JNINativeInterface_ table{};
    static inline JNIEnv countingEnv{};
    static inline JNIInvokeInterface_ machine{};
    static inline JavaVM countingVM{};
};

}  // namespace

TEST_F(JniBridgeTest, EveryCallDeletesTheLocalReferencesItMade) {
    CountingJni counting(startJavaVM());
    JniSupport::setJavaVM(counting.vm());
    // Chosen for their different paths: several text arguments, a text answer, a null answer, a
    // number, a method that is not found after its class was, and the registration of native
    // functions.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"setGameShareInfo", [&] { bridge.setGameShareInfo("t", "d", "l", "i"); }},
        {"showDialogAds", [&] { bridge.showDialogAds("t", "m", "c", "i", "l"); }},
        {"getOSVersion", [&] { bridge.getOSVersion(); }},
        {"getModelName (null answer)", [&] { bridge.getModelName(); }},
        {"isAppInstalled", [&] { bridge.isAppInstalled("x"); }},
        {"getCurrentTime", [&] { bridge.getCurrentTime(); }},
        {"sendLeaderboard", [&] { bridge.sendLeaderboard("id", 3); }},
        {"missing method", [] { JniCommonFunction("com/tarvolin/gameengine/BareCommonFunction").getPackageName(); }},
        {"setAdsVideoCallback", [&] { bridge.setAdsVideoCallback(nullptr, nullptr, nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        // Reset for each call, so that a leak in one is reported under its own name and does not
        // spill into the next.
        CountingJni::live = 0;
        call();
        EXPECT_EQ(CountingJni::live, 0) << name;
    }
    // The fixture's env is the real environment, so what takeCalls deletes through it goes
    // uncounted. That is why it runs after the loop and not between the counted calls.
    EXPECT_NE(takeCalls(), "") << "the calls went through the counting environment to the platform";
    // Puts the real machine back, so that later lookups no longer pass through the counting
    // tables.
    JniSupport::setJavaVM(startJavaVM());
}

TEST_F(JniBridgeTest, APlatformClassWithoutTheMethodsGivesTheDefaultsAndCallsNothing) {
    // Two ways to fail: this class exists but lacks the methods, while the next one cannot be
    // found at all. Both must give the same defaults.
    JniCommonFunction bare("com/tarvolin/gameengine/BareCommonFunction");
    JniCommonFunction absent("com/tarvolin/gameengine/NoSuchClass");
    for (JniCommonFunction* platform : {&bare, &absent}) {
        EXPECT_EQ(platform->getPackageName(), "");
        EXPECT_EQ(platform->getOSVersion(), "");
        EXPECT_FALSE(platform->isTablet());
        EXPECT_FALSE(platform->isAppInstalled("x"));
        EXPECT_EQ(platform->getCurrentTime(), 0);
        platform->sendLeaderboard("id", 1);
        platform->scheduleNotification("m", "k", 1, 0, true, 1440);
        platform->setAdsVideoCallback(nullptr, nullptr, nullptr);
        // A failed lookup raises a Java exception. Left pending, it would make most of the
        // following JNI calls invalid, so the bridge has to clear it.
        EXPECT_FALSE(env->ExceptionCheck()) << "no Java exception is left pending";
    }
    JniSupport::StaticMethod counter;
    // The class does have a getPackageName, but one that takes an int. Its counter staying at 0
    // shows that the bridge looks for the full signature and not just the name.
    ASSERT_TRUE(JniSupport::getStaticMethodInfo(counter, "com/tarvolin/gameengine/BareCommonFunction", "getPackageName",
                                                "(I)Ljava/lang/String;"));
    jfieldID called = env->GetStaticFieldID(counter.classRef, "called", "I");
    EXPECT_EQ(env->GetStaticIntField(counter.classRef, called), 0);
    env->DeleteLocalRef(counter.classRef);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniBridgeTest, VideoEventsFromAJavaThreadReachTheCurrentHandlerOnTheMainThread) {
    engine::HeadlessHarness harness({.render = false});
    NotingVideoHandler first;
    NotingVideoHandler second;
    // The natives hooked up with no call-back stored yet: the state before the first setHandler.
    bridge.setAdsVideoCallback(nullptr, nullptr, nullptr);
    raiseOnJavaThread("reward");
    harness.step();
    // The reward was raised and its frame has passed before this handler is set. The further frame
    // shows that the event was not kept for it.
    CallbackManager::getInstance()->setHandler(&first);
    harness.step();
    EXPECT_TRUE(first.events.empty()) << "an event before the first setHandler does nothing";

    // Setting the second handler replaces the first, so only the second may hear the three events
    // that follow.
    CallbackManager::getInstance()->setHandler(&first);
    CallbackManager::getInstance()->setHandler(&second);
    raiseOnJavaThread("started");
    raiseOnJavaThread("reward");
    raiseOnJavaThread("closed");
    // Checked before the frame runs: the events have been raised on the Java side, but they are
    // delivered only by the step below.
    EXPECT_TRUE(second.events.empty()) << "nothing reaches a scene off the main thread";
    harness.step();
    EXPECT_TRUE(first.events.empty());
    // One frame delivers all three, in the order they were raised.
    EXPECT_EQ(second.events, (std::vector<std::string>{"started", "reward", "closed"}));
    EXPECT_EQ(second.onMainThread, (std::vector<bool>{true, true, true}));
}
