/*
 * Forwards each advertising request to a static Java method of one bridge class, after writing its
 * log lines. The class and its methods are looked up once through `lookUpJavaClass`, and the calls
 * then name them by the same class path, method name and signature.
 */
#include "platform/AdvertiseAdapter.h"

#include "engine/base/Log.h"
#include "platform/JniHelper.h"

namespace {
// JNI signatures: no arguments and a void result, then two Java strings and a void result. They
// must match the Java declarations exactly, or the lookup fails.
constexpr const char* kNoArguments = "()V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

// A method called below needs its entry here with the same name and signature, so a new call means
// a change in both places.
void AdvertiseAdapter::lookUpJavaClass(JNIEnv* env) {
    JniHelper::lookUpClass(env, JAVA_CLASS,
                           {{"showBanner", kNoArguments},
                            {"hideBanner", kNoArguments},
                            {"showFullAd", kNoArguments},
                            {"showMore", kNoArguments},
                            {"showTipDialog", kTwoTexts}});
}

void AdvertiseAdapter::showBannerAd() {
    engine::Log::print("showBanner1");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showBanner", kNoArguments);
}

void AdvertiseAdapter::hideBannerAd() {
    engine::Log::print("hideBanner");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "hideBanner", kNoArguments);
}

void AdvertiseAdapter::showInterstitial() {
    engine::Log::print("showFullAd");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showFullAd", kNoArguments);
}

void AdvertiseAdapter::showMore() {
    engine::Log::print("AdvertiseAdapter::showMore");
    engine::Log::print("showMore");
    engine::Log::print("showMore");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showMore", kNoArguments);
}

void AdvertiseAdapter::showTipDialog(const std::string& title, const std::string& message) {
    engine::Log::print("showTipDialog1");
    engine::Log::print("showTipDialog2");
    // The order of the texts is the order of the Java parameters: title first, then message.
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showTipDialog", kTwoTexts, {title, message});
}
