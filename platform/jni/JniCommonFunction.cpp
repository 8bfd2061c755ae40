/*
 * Forwards each operation to a static Java method through one shared path: look the method up,
 * convert the C++ arguments to JNI values, make the call that fits the result type, then convert
 * the result back. Two scope guards delete the local references made on the way, so an operation
 * leaves none behind. The reverse direction is a table of native functions that Java calls for
 * video events, which run the callbacks held by the CommonFunction instance. An operation's
 * descriptor, its argument order and its C++ result type must agree, because the compiler checks
 * none of them against Java.
 */
#include "jni/JniCommonFunction.h"

#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "jni/JniSupport.h"

namespace {

// Descriptor of a method that takes nothing and returns a String, shared by the text getters.
constexpr char STRING_RESULT[] = "()Ljava/lang/String;";

// Turns the operation's arguments into what the variadic JNI call takes, keeping every Java
// string it makes so that all of them are deleted once the call is over.
class JavaArguments {
public:
    explicit JavaArguments(JNIEnv* env) : env_(env) {}
    // Local references are otherwise freed only when control returns to Java or the thread
    // detaches, so a native loop making many calls could fill the reference table.
    ~JavaArguments() {
        for (jstring made : strings_) env_->DeleteLocalRef(made);
    }
    // A copy would hold the same references and delete them a second time.
    JavaArguments(const JavaArguments&) = delete;
    JavaArguments& operator=(const JavaArguments&) = delete;

    // If the string cannot be made, the result is null and Java receives null for that argument.
    jstring operator()(const std::string& text) { return keep(JniSupport::newStringUTF8(env_, text)); }
    // Without this overload a C string would pick the bool one, since a pointer converts to bool
    // before it converts to std::string. A null pointer becomes a Java null, not an empty string.
    jstring operator()(const char* text) { return text == nullptr ? nullptr : (*this)(std::string(text)); }
    jint operator()(int value) { return value; }
    jboolean operator()(bool value) { return value ? JNI_TRUE : JNI_FALSE; }
    // A float travels through "..." as a double, as JNI's variadic calls expect.
    jdouble operator()(float value) { return value; }

private:
    // Null results are passed on but not recorded, so the destructor has real references to
    // delete.
    jstring keep(jstring made) {
        if (made != nullptr) strings_.push_back(made);
        return made;
    }

    JNIEnv* env_;
    std::vector<jstring> strings_;
};

template <typename Result>
Result invoke(JNIEnv* env, jclass classRef, jmethodID method, auto... values) {
    if constexpr (std::is_void_v<Result>) {
        env->CallStaticVoidMethod(classRef, method, values...);
    } else if constexpr (std::is_same_v<Result, bool>) {
        return env->CallStaticBooleanMethod(classRef, method, values...) != JNI_FALSE;
    } else if constexpr (std::is_same_v<Result, int32_t>) {
        // The low 32 bits of the Java long, read as signed.
        const jlong value = env->CallStaticLongMethod(classRef, method, values...);
        // Going through unsigned types drops the high half first: a Java long of 3000000000 comes
        // out as -1294967296, and 4294967295 as -1.
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    } else {
        // Stops the build for a result type that has no branch here, instead of treating its
        // result as a string.
        static_assert(std::is_same_v<Result, std::string>);
        auto returned = static_cast<jstring>(env->CallStaticObjectMethod(classRef, method, values...));
        // The text is copied into C++ memory before the Java reference is deleted; a null result
        // gives "".
        std::string text = JniSupport::jstring2string(env, returned);
        if (returned != nullptr) env->DeleteLocalRef(returned);
        return text;
    }
}

// Deletes the class reference of a looked-up method when the call is over.
class LocalClass {
public:
    // Keeps a reference to the lookup result, not a copy, so that result must be declared first
    // and outlive this guard.
    explicit LocalClass(const JniSupport::StaticMethod& info) : info_(info) {}
    ~LocalClass() { info_.env->DeleteLocalRef(info_.classRef); }
    LocalClass(const LocalClass&) = delete;
    LocalClass& operator=(const LocalClass&) = delete;

private:
    const JniSupport::StaticMethod& info_;
};

// The three natives ignore their arguments: the platform only says which event happened.
void JNICALL nativeAdsVideoStarted(JNIEnv*, jclass) {
    // The callback is taken into a local variable, so the one tested is the one called, and an
    // event with no callback set is ignored.
    if (auto callback = CommonFunction::getInstance()->videoStartedCallback) callback();
}
void JNICALL nativeAdsVideoReward(JNIEnv*, jclass) {
    if (auto callback = CommonFunction::getInstance()->videoRewardCallback) callback();
}
void JNICALL nativeAdsVideoClosed(JNIEnv*, jclass) {
    if (auto callback = CommonFunction::getInstance()->videoClosedCallback) callback();
}

}  // namespace

JniCommonFunction::JniCommonFunction(std::string platformClass) : platformClass_(std::move(platformClass)) {}

// Every operation below passes through here. The argument types choose the conversions, and
// Result, which cannot be deduced, is named by the operation. The descriptor is used to find the
// method, so a mismatch in it shows up as a failed lookup, whereas arguments that disagree with a
// matching descriptor go unnoticed and are misread by Java.
template <typename Result, typename... Arguments>
Result JniCommonFunction::call(const char* method, const char* signature, const Arguments&... arguments) {
    JniSupport::StaticMethod info;
    if (!JniSupport::getStaticMethodInfo(info, platformClass_.c_str(), method, signature)) {
        // This form is also valid for void, so one return serves all result types.
        return Result();
    }
    // Declared before the arguments, so deleted after their strings.
    const LocalClass release(info);
    // Owns the converted strings until the function returns, which is after invoke has finished
    // and its result has been built.
    JavaArguments convert(info.env);
    // A braced list converts the arguments in their order.
    const std::tuple values{convert(arguments)...};
    // Unpacks the tuple into separate arguments. The copied jstring values are plain handles,
    // still owned by convert. An operation without arguments gives an empty tuple and a call with
    // no extra values.
    return std::apply(
        [&](auto... value) { return invoke<Result>(info.env, info.classRef, info.methodId, value...); }, values);
}

std::string JniCommonFunction::getPackageName() { return call<std::string>("getPackageName", STRING_RESULT); }
std::string JniCommonFunction::getPackageVersion() { return call<std::string>("getPackageVersion", STRING_RESULT); }
std::string JniCommonFunction::getOSVersion() { return call<std::string>("getOSVersion", STRING_RESULT); }
std::string JniCommonFunction::getModelName() { return call<std::string>("getModelName", STRING_RESULT); }
// The descriptor ends in J because the int32_t branch of invoke reads a Java long and keeps its
// low half.
int32_t JniCommonFunction::getCurrentTime() { return call<int32_t>("getCurrentTime", "()J"); }
bool JniCommonFunction::isAppInstalled(const std::string& scheme) {
    return call<bool>("isAppInstalled", "(Ljava/lang/String;)Z", scheme);
}
bool JniCommonFunction::isTablet() { return call<bool>("isTablet", "()Z"); }

void JniCommonFunction::scheduleNotification(const std::string& message, const std::string& key, int delay,
                                             int extra, bool repeat, int interval) {
    // After the two strings, IIZI stands for delay, extra, repeat and interval, in that order.
    // Moving a parameter means changing the descriptor, the argument list and the Java method
    // together.
    call<void>("scheduleNotification", "(Ljava/lang/String;Ljava/lang/String;IIZI)V", message, key, delay, extra,
               repeat, interval);
}
bool JniCommonFunction::isNotificationScheduled(const std::string& key) {
    // False can mean that the key is not scheduled or that the lookup failed; the caller cannot
    // tell them apart.
    return call<bool>("isNotificationScheduled", "(Ljava/lang/String;)Z", key);
}
std::string JniCommonFunction::getScheduledNotifications() {
    return call<std::string>("getScheduledNotifications", STRING_RESULT);
}
void JniCommonFunction::cancelNotification(const std::string& key) {
    call<void>("cancelNotification", "(Ljava/lang/String;)V", key);
}
void JniCommonFunction::cancelAllNotifications() { call<void>("cancelAllNotifications", "()V"); }

void JniCommonFunction::initGameShare() { call<void>("initGameShare", "()V"); }
void JniCommonFunction::setGameShareInfo(const char* title, const char* description, const char* link,
                                         const char* image) {
    // Each of the four pointers may be null, and Java then sees null in that position.
    call<void>("setGameShareInfo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
               title, description, link, image);
}
void JniCommonFunction::showGameShare() { call<void>("showGameShare", "()V"); }
void JniCommonFunction::showGameShareMail() { call<void>("showGameShareMail", "()V"); }
void JniCommonFunction::showGameShareTwitter() { call<void>("showGameShareTwitter", "()V"); }
void JniCommonFunction::showGameShareFacebook() { call<void>("showGameShareFacebook", "()V"); }
void JniCommonFunction::showGameShareLine() { call<void>("showGameShareLine", "()V"); }
bool JniCommonFunction::isGameShared() { return call<bool>("isGameShared", "()Z"); }
void JniCommonFunction::resetGameShared() { call<void>("resetGameShared", "()V"); }

void JniCommonFunction::initGameCenter() { call<void>("initGameCenter", "()V"); }
void JniCommonFunction::signInGooglePlayServices() { call<void>("signInGooglePlayServices", "()V"); }
void JniCommonFunction::signOutGooglePlayServices() { call<void>("signOutGooglePlayServices", "()V"); }
bool JniCommonFunction::isSignedInGooglePlayServices() { return call<bool>("isSignedInGooglePlayServices", "()Z"); }
void JniCommonFunction::showLeaderboard(const char* leaderboard) {
    call<void>("showLeaderboard", "(Ljava/lang/String;)V", leaderboard);
}
void JniCommonFunction::sendLeaderboard(const char* leaderboard, int score) {
    // The Java side takes the score first.
    call<void>("sendLeaderboard", "(ILjava/lang/String;)V", score, leaderboard);
}
void JniCommonFunction::showAchievements() { call<void>("showAchievements", "()V"); }
void JniCommonFunction::sendAchievement(const char* achievement, float value) {
    // The descriptor says F although the value travels as a double; JNI narrows it back to a float
    // for the Java method.
    call<void>("sendAchievement", "(Ljava/lang/String;F)V", achievement, value);
}

void JniCommonFunction::initAmazon(const char* key, bool flag) {
    call<void>("initAmazon", "(Ljava/lang/String;Z)V", key, flag);
}
void JniCommonFunction::showAmazon() { call<void>("showAmazon", "()V"); }
void JniCommonFunction::hideAmazon() { call<void>("hideAmazon", "()V"); }
void JniCommonFunction::showAmazonDialog() { call<void>("showAmazonDialog", "()V"); }

void JniCommonFunction::showDialogAds(const std::string& title, const std::string& message,
                                      const std::string& cancelLabel, const std::string& installLabel,
                                      const std::string& link) {
    // All five parameters are strings, so neither the compiler nor the descriptor would notice two
    // of them being swapped. Their order here has to follow the Java method.
    call<void>("showDialogAds",
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title,
               message, cancelLabel, installLabel, link);
}

void JniCommonFunction::initAdstir(const char* media, int spot, float x, float y, float width, float height,
                                   float screenWidth, float screenHeight) {
    call<void>("initAdstir", "(Ljava/lang/String;IFFFFFF)V", media, spot, x, y, width, height, screenWidth,
               screenHeight);
}
void JniCommonFunction::showAdstir(int spot) { call<void>("showAdstir", "(I)V", spot); }
void JniCommonFunction::hideAdstir(int spot) { call<void>("hideAdstir", "(I)V", spot); }
void JniCommonFunction::initAID(const char* media) { call<void>("initAID", "(Ljava/lang/String;)V", media); }
void JniCommonFunction::startAIDLoading() { call<void>("startAIDLoading", "()V"); }
void JniCommonFunction::stopAIDLoading() { call<void>("stopAIDLoading", "()V"); }
void JniCommonFunction::showAIDDialog() { call<void>("showAIDDialog", "()V"); }
void JniCommonFunction::initNendInterstitial(const char* apiKey, const char* spot) {
    call<void>("initNendInterstitial", "(Ljava/lang/String;Ljava/lang/String;)V", apiKey, spot);
}
void JniCommonFunction::showNendInterstitial() { call<void>("showNendInterstitial", "()V"); }
void JniCommonFunction::showPlayhavenInterstitial(const char* token, const char* secret, const char* placement) {
    call<void>("showPlayhavenInterstitial", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", token, secret,
               placement);
}
void JniCommonFunction::initAppFlood(const char* appKey, const char* secretKey) {
    call<void>("initAppFlood", "(Ljava/lang/String;Ljava/lang/String;)V", appKey, secretKey);
}
void JniCommonFunction::showAppFloodFullScreen() { call<void>("showAppFloodFullScreen", "()V"); }

void JniCommonFunction::setAdsVideoCallback(VideoCallback started, VideoCallback reward, VideoCallback closed) {
    // The callbacks are stored before the natives are registered, so an event arriving straight
    // after registration already finds them.
    CommonFunction::setAdsVideoCallback(started, reward, closed);
    // Each entry pairs a Java name and descriptor with a function. The descriptor "()V" leaves out
    // the environment and class that JNI passes to every static native. The casts are there
    // because the JDK's jni.h declares these text fields as non-const.
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("adsVideoStarted"), const_cast<char*>("()V"), reinterpret_cast<void*>(nativeAdsVideoStarted)},
        {const_cast<char*>("adsVideoReward"), const_cast<char*>("()V"), reinterpret_cast<void*>(nativeAdsVideoReward)},
        {const_cast<char*>("adsVideoClosed"), const_cast<char*>("()V"), reinterpret_cast<void*>(nativeAdsVideoClosed)},
    };
    // The count must match the table: a larger one would read past its end, and a smaller one
    // would leave the last natives unbound.
    JniSupport::registerNatives(platformClass_.c_str(), natives, 3);
}
void JniCommonFunction::initAdfurikunVideo(const char* app) {
    call<void>("initAdfurikunVideo", "(Ljava/lang/String;)V", app);
}
void JniCommonFunction::showAdfurikunVideo() { call<void>("showAdfurikunVideo", "()V"); }
void JniCommonFunction::initSmaadVideo(const char* app, const char* zone) {
    call<void>("initSmaadVideo", "(Ljava/lang/String;Ljava/lang/String;)V", app, zone);
}
void JniCommonFunction::showSmaadVideo() { call<void>("showSmaadVideo", "()V"); }
void JniCommonFunction::initGoodAd() { call<void>("initGoodAd", "()V"); }
void JniCommonFunction::showGoodAd() { call<void>("showGoodAd", "()V"); }
bool JniCommonFunction::isGoodAdShowing() { return call<bool>("isGoodAdShowing", "()Z"); }
