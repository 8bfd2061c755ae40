package com.tarvolin.gameengine;

import java.util.ArrayList;
import java.util.List;

// The test's stand-in for the phone's platform class: every static method the bridge calls
// notes its name and the arguments it received, in order, and answers a fixed value the test
// knows. The three natives are the game's; raiseOnThread raises one the way a platform would,
// from a thread of its own.
public class CommonFunction {
    public static final String TEXT = "wig \u304b\u3064\u3089 \uD83D\uDC68\u200D\uD83E\uDDB2";
    public static final long LONG_TIME = 0x1_8000_0005L;

    private static final List<String> calls = new ArrayList<>();

    private static synchronized void note(String method, Object... arguments) {
        StringBuilder line = new StringBuilder(method);
        for (Object argument : arguments) line.append('|').append(argument);
        calls.add(line.toString());
    }

    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static native void adsVideoStarted();
    public static native void adsVideoReward();
    public static native void adsVideoClosed();

    public static void raiseOnThread(String event) throws InterruptedException {
        Thread platform = new Thread(() -> {
            switch (event) {
                case "started": adsVideoStarted(); break;
                case "reward": adsVideoReward(); break;
                default: adsVideoClosed(); break;
            }
        });
        platform.start();
        platform.join();
    }

    public static String getPackageName() { note("getPackageName"); return "a.b"; }
    public static String getPackageVersion() { note("getPackageVersion"); return "2.1"; }
    public static String getOSVersion() { note("getOSVersion"); return TEXT; }
    public static String getModelName() { note("getModelName"); return null; }
    public static long getCurrentTime() { note("getCurrentTime"); return LONG_TIME; }
    public static boolean isAppInstalled(String scheme) { note("isAppInstalled", scheme); return scheme.equals(TEXT); }
    public static boolean isTablet() { note("isTablet"); return true; }

    public static void scheduleNotification(String message, String key, int delay, int extra, boolean repeat, int interval) {
        note("scheduleNotification", message, key, delay, extra, repeat, interval);
    }
    public static boolean isNotificationScheduled(String key) { note("isNotificationScheduled", key); return true; }
    public static String getScheduledNotifications() { note("getScheduledNotifications"); return "DAILY_2100"; }
    public static void cancelNotification(String key) { note("cancelNotification", key); }
    public static void cancelAllNotifications() { note("cancelAllNotifications"); }

    public static void initGameShare() { note("initGameShare"); }
    public static void setGameShareInfo(String title, String description, String link, String image) {
        note("setGameShareInfo", title, description, link, image);
    }
    public static void showGameShare() { note("showGameShare"); }
    public static void showGameShareMail() { note("showGameShareMail"); }
    public static void showGameShareTwitter() { note("showGameShareTwitter"); }
    public static void showGameShareFacebook() { note("showGameShareFacebook"); }
    public static void showGameShareLine() { note("showGameShareLine"); }
    public static boolean isGameShared() { note("isGameShared"); return true; }
    public static void resetGameShared() { note("resetGameShared"); }

    public static void initGameCenter() { note("initGameCenter"); }
    public static void signInGooglePlayServices() { note("signInGooglePlayServices"); }
    public static void signOutGooglePlayServices() { note("signOutGooglePlayServices"); }
    public static boolean isSignedInGooglePlayServices() { note("isSignedInGooglePlayServices"); return true; }
    public static void showLeaderboard(String leaderboard) { note("showLeaderboard", leaderboard); }
    public static void sendLeaderboard(int score, String leaderboard) { note("sendLeaderboard", score, leaderboard); }
    public static void showAchievements() { note("showAchievements"); }
    public static void sendAchievement(String achievement, float value) { note("sendAchievement", achievement, value); }

    public static void initAmazon(String key, boolean flag) { note("initAmazon", key, flag); }
    public static void showAmazon() { note("showAmazon"); }
    public static void hideAmazon() { note("hideAmazon"); }
    public static void showAmazonDialog() { note("showAmazonDialog"); }

    public static void showDialogAds(String title, String message, String cancel, String install, String link) {
        note("showDialogAds", title, message, cancel, install, link);
    }

    public static void initAdstir(String media, int spot, float x, float y, float width, float height,
                                  float screenWidth, float screenHeight) {
        note("initAdstir", media, spot, x, y, width, height, screenWidth, screenHeight);
    }
    public static void showAdstir(int spot) { note("showAdstir", spot); }
    public static void hideAdstir(int spot) { note("hideAdstir", spot); }
    public static void initAID(String media) { note("initAID", media); }
    public static void startAIDLoading() { note("startAIDLoading"); }
    public static void stopAIDLoading() { note("stopAIDLoading"); }
    public static void showAIDDialog() { note("showAIDDialog"); }
    public static void initNendInterstitial(String apiKey, String spot) { note("initNendInterstitial", apiKey, spot); }
    public static void showNendInterstitial() { note("showNendInterstitial"); }
    public static void showPlayhavenInterstitial(String token, String secret, String placement) {
        note("showPlayhavenInterstitial", token, secret, placement);
    }
    public static void initAppFlood(String appKey, String secretKey) { note("initAppFlood", appKey, secretKey); }
    public static void showAppFloodFullScreen() { note("showAppFloodFullScreen"); }

    public static void initAdfurikunVideo(String app) { note("initAdfurikunVideo", app); }
    public static void showAdfurikunVideo() { note("showAdfurikunVideo"); }
    public static void initSmaadVideo(String app, String zone) { note("initSmaadVideo", app, zone); }
    public static void showSmaadVideo() { note("showSmaadVideo"); }
    public static void initGoodAd() { note("initGoodAd"); }
    public static void showGoodAd() { note("showGoodAd"); }
    public static boolean isGoodAdShowing() { note("isGoodAdShowing"); return true; }
}
