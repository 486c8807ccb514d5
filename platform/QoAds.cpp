/*
 * Links the game and the Java ads object in both directions through the AndroidAdManager
 * singleton. Requests from the game go out through the static QoAds methods, and Java's
 * notifications come in through the exported functions, which hand them to the manager for the
 * game's delegate. nativeInit has to bind the Java object before requests can reach it.
 */
#include "platform/QoAds.h"

#include <jni.h>

#include "platform/AndroidAdManager.h"
#include "platform/SystemFunctionManager.h"

bool QoAds::bannerAdVisibility = false;

void QoAds::requestAds() {
    AndroidAdManager::getInstance()->requestAds();
}

void QoAds::requestInterstitialAds() {
    AndroidAdManager::getInstance()->requestInterstitialAds();
}

void QoAds::setAdsDelegate(QoAdsDelegate* delegate) {
    AndroidAdManager::getInstance()->setAdDelegate(delegate);
}

void QoAds::setAdsVisibility(bool visible) {
    // Kept apart from the manager, so the value is recorded even with no Java object bound and
    // outlives destroy.
    bannerAdVisibility = visible;
    AndroidAdManager::getInstance()->setAdsVisibility(visible);
}

void QoAds::destroy() {
    // The delegate pointer goes with the manager, so it must be set again before a later manager
    // can notify the game.
    AndroidAdManager::destroy();
}

void QoAds::getBannerSize(float size[2]) {
    SystemFunctionManager* system = SystemFunctionManager::getInstance();
    const bool tablet = system->isTabletAvailable();
    const float density = system->densityScale();
    // At density 2 a phone gives 300 * 2 = 600 by 50 * 2 = 100 pixels, a tablet 1200 by 180. With
    // the system object unbound, the queries return false and 0, so the size is 0 by 0.
    size[0] = (tablet ? kTabletBannerWidth : kPhoneBannerWidth) * density;
    size[1] = (tablet ? kTabletBannerHeight : kPhoneBannerHeight) * density;
}

// --- called by com.common.android.jni.QoAds --------------------------------------------------

extern "C" {

// The VM finds these functions by name, built from the Java package, class and method, so renaming
// either side alone breaks the link.
JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeInit(JNIEnv* env, jobject thiz) {
    AndroidAdManager::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeDestroy(JNIEnv*, jobject) {
    AndroidAdManager::destroy();
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeAdLoadSuccessfully(JNIEnv*,
                                                                                  jobject) {
    AndroidAdManager::getInstance()->onBannerLoadSuccessfully();
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeAdLoadFailed(JNIEnv*, jobject,
                                                                            jint code) {
    AndroidAdManager::getInstance()->onBannerLoadFailed(code);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeInterstitialAdLoaded(JNIEnv*,
                                                                                    jobject) {
    AndroidAdManager::getInstance()->onInterstitialAdLoaded();
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeInterstitialAdFailed(JNIEnv*,
                                                                                    jobject,
                                                                                    jint code) {
    AndroidAdManager::getInstance()->onInterstitialAdFailed(code);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeInterstitialAdShown(JNIEnv*,
                                                                                   jobject) {
    AndroidAdManager::getInstance()->onInterstitialShown();
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeInterstitialAdDismissed(JNIEnv*,
                                                                                       jobject) {
    AndroidAdManager::getInstance()->onInterstitialDismissed();
}

// The click is not passed on, but the symbol has to exist: calling a native method with no
// implementation throws UnsatisfiedLinkError in Java.
JNIEXPORT void JNICALL Java_com_common_android_jni_QoAds_nativeClickedBannerAd(JNIEnv*, jobject) {}

}  // extern "C"
