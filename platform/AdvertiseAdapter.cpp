/*
 * Passes the game's ad requests on to static Java methods, found by name and signature through
 * JniHelper. lookUpJavaClass has to run first, from the library's load hook, since a call whose
 * method was not found then is skipped. The log lines are written before the Java call, so they
 * show that a request was made, not that Java carried it out.
 */
#include "platform/AdvertiseAdapter.h"

#include "engine/base/Log.h"
#include "platform/JniHelper.h"

namespace {
constexpr const char* kNoArguments = "()V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

void AdvertiseAdapter::lookUpJavaClass(JNIEnv* env) {
    // A method called below needs its entry here, under the same name and signature.
    JniHelper::lookUpClass(env, kJavaClass,
                           {{"showBanner", kNoArguments},
                            {"hideBanner", kNoArguments},
                            {"showFullAd", kNoArguments},
                            {"showMore", kNoArguments},
                            {"showTipDialog", kTwoTexts}});
}

void AdvertiseAdapter::showBannerAd() {
    engine::Log::print("showBanner1");
    JniHelper::callStaticVoidMethod(kJavaClass, "showBanner", kNoArguments);
}

void AdvertiseAdapter::hideBannerAd() {
    engine::Log::print("hideBanner");
    JniHelper::callStaticVoidMethod(kJavaClass, "hideBanner", kNoArguments);
}

void AdvertiseAdapter::showInterstitial() {
    engine::Log::print("showFullAd");
    JniHelper::callStaticVoidMethod(kJavaClass, "showFullAd", kNoArguments);
}

void AdvertiseAdapter::showMore() {
    engine::Log::print("AdvertiseAdapter::showMore");
    engine::Log::print("showMore");
    engine::Log::print("showMore");
    JniHelper::callStaticVoidMethod(kJavaClass, "showMore", kNoArguments);
}

void AdvertiseAdapter::showTipDialog(const std::string& title, const std::string& message) {
    engine::Log::print("showTipDialog1");
    engine::Log::print("showTipDialog2");
    // The order matters: both parameters are strings, so swapped texts would still match the
    // signature.
    JniHelper::callStaticVoidMethod(kJavaClass, "showTipDialog", kTwoTexts, {title, message});
}
