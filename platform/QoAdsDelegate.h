/*
 * Declares the callback interface for banner and interstitial events; a concrete delegate must
 * implement every handler, and may be deleted through a base pointer.
 */
#pragma once

/// Receives the Java side's ad notifications.
class QoAdsDelegate {
public:
    virtual ~QoAdsDelegate() = default;

    virtual void onBannerLoadSuccessfully() = 0;
    virtual void onBannerLoadFailed(int code) = 0;
    virtual void onBannerClicked() = 0;
    virtual void onBannerDismissed() = 0;
    virtual void onInterstitialAdLoaded() = 0;
    virtual void onInterstitialAdFailed(int code) = 0;
    virtual void onInterstitialShown() = 0;
    virtual void onInterstitialDismissed() = 0;
};
