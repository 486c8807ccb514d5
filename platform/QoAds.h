#pragma once

class QoAdsDelegate;

/// The game's face of the Java ads object (through AndroidAdManager).
class QoAds {
public:
    /// Phone and tablet banners in density-independent pixels.
    static constexpr float kPhoneBannerWidth = 300, kPhoneBannerHeight = 50;
    static constexpr float kTabletBannerWidth = 600, kTabletBannerHeight = 90;

    /// The last value given to setAdsVisibility.
    static bool bannerAdVisibility;

    virtual ~QoAds() = default;

    static void requestAds();
    static void requestInterstitialAds();
    static void setAdsDelegate(QoAdsDelegate* delegate);
    static void setAdsVisibility(bool visible);
    static void destroy();
    /// The banner's size in pixels for this device: width in size[0], height in size[1].
    static void getBannerSize(float size[2]);
};
