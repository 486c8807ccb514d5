#pragma once

#include <jni.h>

#include <string>

/// The game's calls to the Java side's ads bridge class (static methods). Without a Java side
/// (the desktop) each call writes its log line and does nothing else.
class AdvertiseAdapter {
public:
    /// The Java ads bridge class, as a JNI class path.
    static constexpr const char* kJavaClass = "com/common/android/jni/AdsBridge";

    /// Looks up the Java class and its methods; the library's load hook calls it.
    static void lookUpJavaClass(JNIEnv* env);

    static void showBannerAd();
    static void hideBannerAd();
    static void showInterstitial();
    static void showMore();
    /// Asks the Java side for a dialog with a title and a message.
    static void showTipDialog(const std::string& title, const std::string& message);
    static void pauseBannerAd() {}
    static void resumeBannerAd() {}
    static void showNewsBlast() {}
    static int getAdViewHeight() { return 0; }
};
