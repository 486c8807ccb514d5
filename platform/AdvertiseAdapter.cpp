#include "platform/AdvertiseAdapter.h"

#include "engine/base/Log.h"
#include "platform/JniHelper.h"

namespace {
constexpr const char* NO_ARGUMENTS = "()V";
constexpr const char* TWO_TEXTS = "(Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

void AdvertiseAdapter::showBannerAd() {
    engine::Log::print("showBanner1");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showBanner", NO_ARGUMENTS);
}

void AdvertiseAdapter::hideBannerAd() {
    engine::Log::print("hideBanner");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "hideBanner", NO_ARGUMENTS);
}

void AdvertiseAdapter::showInterstitial() {
    engine::Log::print("showFullAd");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showFullAd", NO_ARGUMENTS);
}

void AdvertiseAdapter::showMore() {
    engine::Log::print("AdvertiseAdapter::showMore");
    engine::Log::print("showMore");
    engine::Log::print("showMore");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showMore", NO_ARGUMENTS);
}

void AdvertiseAdapter::showTipDialog(const std::string& title, const std::string& message) {
    engine::Log::print("showTipDialog1");
    engine::Log::print("showTipDialog2");
    JniHelper::callStaticVoidMethod(JAVA_CLASS, "showTipDialog", TWO_TEXTS, {title, message});
}
