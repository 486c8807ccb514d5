/*
 * Forwards the game's system requests to the single SystemFunctionManager, which makes the Java
 * calls. The object holds no state, so any number of instances act on the same manager. Java's
 * nativeInit must have bound its object before the calls have an effect; until then they do
 * nothing or return false or 0.
 */
#include "platform/QoSystemFunction.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "platform/SystemFunctionManager.h"

namespace {
SystemFunctionManager* manager() {
    // Fetched anew for each call, because destroy deletes the manager and a kept pointer would
    // dangle.
    return SystemFunctionManager::getInstance();
}
}  // namespace

void QoSystemFunction::sendEmail(const std::string& subject, const std::string& body) {
    manager()->sendEmail(subject, body);
}

void QoSystemFunction::popAlertDialog(const std::string& text) {
    manager()->popAlertDialog(text);
}

void QoSystemFunction::makeToast(const std::string& text) {
    manager()->makeToast(text);
}

void QoSystemFunction::showMoreGame() {
    manager()->showMoreGame();
}

void QoSystemFunction::rating() {
    manager()->rating();
}

void QoSystemFunction::go2MarketDetail(const std::string& text) {
    manager()->go2MarketDetail(text);
}

void QoSystemFunction::contactUs() {
    manager()->contactUs();
}

void QoSystemFunction::sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                            const std::string& picture) {
    manager()->sendEmailAndAssetPic(subject, body, picture);
}

void QoSystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                           const std::string& picture) {
    manager()->sendEmailAndFilePic(subject, body, picture);
}

bool QoSystemFunction::checkNetworkAvailable() {
    return manager()->checkNetworkAvailable();
}

bool QoSystemFunction::isTabletAvailable() {
    return manager()->isTabletAvailable();
}

float QoSystemFunction::densityScale() {
    return manager()->densityScale();
}

void QoSystemFunction::rateUs() {
    manager()->rateUs();
}

void QoSystemFunction::showNewsBlast() {
    manager()->doNewsBlast();
}

void QoSystemFunction::showNewsBlast(NewsBlastMode) {
    // Both overloads end in the same Java call without arguments, whichever mode is given.
    manager()->doNewsBlast();
}

// --- called by com.common.android.jni.QoSystemFunction ---------------------------------------

extern "C" {

JNIEXPORT void JNICALL Java_com_common_android_jni_QoSystemFunction_nativeInit(JNIEnv* env,
                                                                               jobject thiz) {
    // __func__ is the exported function's own name, so the log shows which Java entry point ran.
    engine::Log::print("%s", __func__);
    SystemFunctionManager::getInstance()->init(env, thiz);
}

JNIEXPORT void JNICALL Java_com_common_android_jni_QoSystemFunction_nativeDestroy(JNIEnv*,
                                                                                  jobject) {
    // A later game call creates a fresh, unbound manager, which stays without effect until
    // nativeInit runs again.
    SystemFunctionManager::destroy();
}

}  // extern "C"
