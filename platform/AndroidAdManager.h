#pragma once

#include <jni.h>

#include "platform/JavaPeer.h"
#include "platform/QoAdsDelegate.h"

/// The native side of the Java ads object: requests go to it, and its notifications are
/// passed on to the game's delegate (none set: they are ignored).
class AndroidAdManager : public QoAdsDelegate {
public:
    static AndroidAdManager* getInstance();
    /// Deletes the manager, releasing its Java references.
    static void destroy();

    /// Binds the Java ads object; false (and a failure line) when its class, a method or the
    /// object cannot be kept.
    bool init(JNIEnv* env, jobject javaObject);

    void requestAds();
    void requestInterstitialAds();
    void setAdsVisibility(bool visible);
    /// Not owned; null stops the notifications.
    void setAdDelegate(QoAdsDelegate* delegate) { _delegate = delegate; }

    void onBannerLoadSuccessfully() override;
    void onBannerLoadFailed(int code) override;
    void onBannerClicked() override;
    void onBannerDismissed() override;
    void onInterstitialAdLoaded() override;
    void onInterstitialAdFailed(int code) override;
    void onInterstitialShown() override;
    void onInterstitialDismissed() override;

private:
    AndroidAdManager();

    static AndroidAdManager* _instance;
    QoAdsDelegate* _delegate = nullptr;
    JavaPeer _ads;
};
