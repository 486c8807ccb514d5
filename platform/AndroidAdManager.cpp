/*
 * Passes ad requests down to a bound Java object and ad notifications up to a delegate. `init` has
 * to bind the object before requests reach Java; until then a request only logs its failure line.
 * Notifications need no binding, only a delegate.
 */
#include "platform/AndroidAdManager.h"

#include "engine/base/Log.h"

namespace {

// These values index the list in `adsMethods`, so both must keep the same order:
// `SET_ADS_VISIBILITY` is 2, the third entry. Swapping entries on one side alone would call the
// wrong Java method.
enum Method : size_t { REQUEST_ADS, REQUEST_INTERSTITIAL_ADS, SET_ADS_VISIBILITY };

// Each entry holds the Java name, the JNI signature, the line logged when the lookup fails and the
// line logged when a call finds no bound object.
std::vector<JavaPeer::Method> adsMethods() {
    return {
        {"requestAds", "()V", "get Method requestAds id Failed!", "QoAds::requestAds() failed!"},
        {"requestInterstitialAds", "()V", "get Method requestInterstitialAds id Failed!",
         "QoAds::requestInterstitialAds() failed!"},
        {"setAdsVisibility", "(Z)V", "get Method setAdsVisibility id Failed!",
         "QoAds::setAdsVisibility(bool) failed!"},
    };
}

}  // namespace

AndroidAdManager* AndroidAdManager::_instance = nullptr;

AndroidAdManager::AndroidAdManager()
    : _ads(adsMethods(), {"get QoAds class Failed!", "get QoAds object Failed!"}) {}

// After `destroy` this makes a fresh manager, which needs `init` and `setAdDelegate` again. The
// creation has no lock, so first use must not race between threads.
AndroidAdManager* AndroidAdManager::getInstance() {
    if (!_instance) _instance = new AndroidAdManager();
    return _instance;
}

void AndroidAdManager::destroy() {
    delete _instance;
    _instance = nullptr;
}

bool AndroidAdManager::init(JNIEnv* env, jobject javaObject) {
    engine::Log::print("AndroidAdManager::init");
    return _ads.bind(env, javaObject);
}

void AndroidAdManager::requestAds() {
    engine::Log::print("AndroidAdManager::requestAds");
    _ads.callVoid(REQUEST_ADS);
}

void AndroidAdManager::requestInterstitialAds() {
    _ads.callVoid(REQUEST_INTERSTITIAL_ADS);
}

void AndroidAdManager::setAdsVisibility(bool visible) {
    // The `bool` argument selects the overload that passes a Java boolean, as the `(Z)V` signature
    // requires.
    _ads.callVoid(SET_ADS_VISIBILITY, visible);
}

// This and the handlers below relay to the delegate. The delegate must not be this manager, which
// has the same interface and would call itself without end.
void AndroidAdManager::onBannerLoadSuccessfully() {
    if (_delegate) _delegate->onBannerLoadSuccessfully();
}

void AndroidAdManager::onBannerLoadFailed(int code) {
    if (_delegate) _delegate->onBannerLoadFailed(code);
}

void AndroidAdManager::onBannerClicked() {
    if (_delegate) _delegate->onBannerClicked();
}

void AndroidAdManager::onBannerDismissed() {
    if (_delegate) _delegate->onBannerDismissed();
}

void AndroidAdManager::onInterstitialAdLoaded() {
    if (_delegate) _delegate->onInterstitialAdLoaded();
}

void AndroidAdManager::onInterstitialAdFailed(int code) {
    if (_delegate) _delegate->onInterstitialAdFailed(code);
}

void AndroidAdManager::onInterstitialShown() {
    if (_delegate) _delegate->onInterstitialShown();
}

void AndroidAdManager::onInterstitialDismissed() {
    if (_delegate) _delegate->onInterstitialDismissed();
}
