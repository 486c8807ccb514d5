package com.common.android.jni;

import java.util.ArrayList;
import java.util.List;

/** The Java ads object: tells native code about ads, and writes down what it is asked. */
public class QoAds {
    public final List<String> calls = new ArrayList<>();

    public native void nativeInit();
    public native void nativeDestroy();
    public native void nativeAdLoadSuccessfully();
    public native void nativeAdLoadFailed(int code);
    public native void nativeInterstitialAdLoaded();
    public native void nativeInterstitialAdFailed(int code);
    public native void nativeInterstitialAdShown();
    public native void nativeInterstitialAdDismissed();
    public native void nativeClickedBannerAd();

    public void requestAds() { calls.add("requestAds"); }

    public void requestInterstitialAds() { calls.add("requestInterstitialAds"); }

    public void setAdsVisibility(boolean visible) { calls.add("setAdsVisibility " + visible); }
}
