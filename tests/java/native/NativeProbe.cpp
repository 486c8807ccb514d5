// The game-side calls of the bridge, made on request of the Java tests
// (org.yolkfield.test.NativeProbe), and what they log, captured for the tests to read.
#include <android/log.h>
#include <jni.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "android/AndroidActivity.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "platform/AdvertiseAdapter.h"
#include "platform/AndroidAdManager.h"
#include "platform/JniHelper.h"
#include "platform/QoAds.h"
#include "platform/QoAdsDelegate.h"
#include "platform/QoSystemFunction.h"
#include "platform/SystemFunctionManager.h"
#include "shell/InputScript.h"

namespace {

// Carries out requests from Java by calling the engine, ad and system classes, and turns the
// results into Java strings, arrays and numbers. Text arguments come in through text and texts,
// and text results leave through javaString and toJava. Two globals keep what happens between
// requests: this list holds log lines and g_delegate holds ad notifications. The two take
// functions copy their list to Java and then empty it, so an entry is handed out once. Log lines
// gather here after captureLog has run, and notifications gather after useRecordingDelegate has
// been called with true.
std::vector<std::string> g_logged;

// Takes the place of the process's Android logger once captureLog installs it. Only errors and
// debug lines keep a letter; other priorities become "?", so a warning "low" with tag "Game" is
// stored as "?/Game: low". A null tag is written as an empty one, since adding a null pointer to a
// string is undefined.
void captureLine(const __android_logger_data* data, const char* message) {
    const char* priority = data->priority == ANDROID_LOG_ERROR   ? "E"
                           : data->priority == ANDROID_LOG_DEBUG ? "D"
                                                                 : "?";
    g_logged.push_back(std::string(priority) + "/" + (data->tag ? data->tag : "") + ": " + message);
}

/// Writes down every notification it hears.
class RecordingDelegate : public QoAdsDelegate {
public:
    // In order of arrival. A failure carries its code after a space, so code 3 for a banner gives
    // "onBannerLoadFailed 3".
    std::vector<std::string> calls;

    void onBannerLoadSuccessfully() override { calls.push_back("onBannerLoadSuccessfully"); }
    void onBannerLoadFailed(int code) override {
        calls.push_back("onBannerLoadFailed " + std::to_string(code));
    }
    void onBannerClicked() override { calls.push_back("onBannerClicked"); }
    void onBannerDismissed() override { calls.push_back("onBannerDismissed"); }
    void onInterstitialAdLoaded() override { calls.push_back("onInterstitialAdLoaded"); }
    void onInterstitialAdFailed(int code) override {
        calls.push_back("onInterstitialAdFailed " + std::to_string(code));
    }
    void onInterstitialShown() override { calls.push_back("onInterstitialShown"); }
    void onInterstitialDismissed() override { calls.push_back("onInterstitialDismissed"); }
};

// Has static storage because setAdsDelegate is given its address, which must outlive the call that
// installs it.
RecordingDelegate g_delegate;

// Texts cross with Java's own UTF-8 encoder and decoder, not JNI's modified UTF-8: the game
// takes and gives standard UTF-8, and how it converts is what the tests check.
jstring utf8Name(JNIEnv* env) {
    // The name is plain ASCII, where modified and standard UTF-8 agree, so NewStringUTF is right
    // here. The caller gets a local reference and deletes it.
    return env->NewStringUTF("UTF-8");
}

// Calls value.getBytes("UTF-8") and copies the bytes. An emoji outside the basic plane arrives as
// four bytes, where JNI's own conversion would give six. A null reference gives an empty string,
// so callers can't tell null from "".
std::string text(JNIEnv* env, jstring value) {
    if (!value) return {};
    jclass stringClass = env->GetObjectClass(value);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = utf8Name(env);
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(value, getBytes, charset));
    // Must come before the array is touched: after an exception there is no result to read, and
    // JNI allows few calls while one is pending.
    if (env->ExceptionCheck()) return {};  // Java describes it when the native call returns
    std::string result(size_t(env->GetArrayLength(bytes)), '\0');
    // For an empty string this copies zero bytes, and &result[0] then points at the terminator,
    // which is still a valid address.
    env->GetByteArrayRegion(bytes, 0, jsize(result.size()), reinterpret_cast<jbyte*>(&result[0]));
    // Released here rather than left until the native method returns, because texts calls this
    // function in a loop and the local references would pile up.
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return result;
}

// Builds the string with new String(bytes, "UTF-8"). The length comes from value.size(), so zero
// bytes inside the text are kept, and four-byte sequences are decoded, neither of which
// NewStringUTF handles. Java puts replacement characters where bytes are malformed.
jstring javaString(JNIEnv* env, const std::string& value) {
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID fromBytes = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    jbyteArray bytes = env->NewByteArray(jsize(value.size()));
    env->SetByteArrayRegion(bytes, 0, jsize(value.size()),
                            reinterpret_cast<const jbyte*>(value.data()));
    jstring charset = utf8Name(env);
    auto result = static_cast<jstring>(env->NewObject(stringClass, fromBytes, bytes, charset));
    // The check clears nothing. DeleteLocalRef is among the calls JNI permits with an exception
    // pending, so the clean-up below may still run.
    env->ExceptionCheck();  // a failed decoding stays pending for Java
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(stringClass);
    return result;
}

// A null array counts as an empty one, and a null element becomes an empty string, so positions in
// the result match those in the Java array.
std::vector<std::string> texts(JNIEnv* env, jobjectArray values) {
    std::vector<std::string> result;
    const jsize count = values ? env->GetArrayLength(values) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto value = static_cast<jstring>(env->GetObjectArrayElement(values, i));
        result.push_back(text(env, value));
        env->DeleteLocalRef(value);
    }
    return result;
}

// An empty vector gives an array of length zero, not null.
jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& values) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(jsize(values.size()), stringClass, nullptr);
    for (size_t i = 0; i < values.size(); ++i) {
        jstring value = javaString(env, values[i]);
        env->SetObjectArrayElement(array, jsize(i), value);
        // The array holds its own reference to the string by now, so dropping the local one keeps
        // a long list from filling the local reference table.
        env->DeleteLocalRef(value);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

std::string boolText(bool value) {
    return value ? "true" : "false";
}

// Coordinates are rounded to one decimal: touch 0 beginning at (12.34, 50) is formatted as "input:
// began 0 at 12.3, 50.0".
void logTouch(const char* phase, engine::Touch* touch) {
    engine::Log::print("input: %s %d at %.1f, %.1f", phase, touch->getId(), touch->getLocation().x,
                       touch->getLocation().y);
}

/// The system-function calls by name; each gives its result as text ("" for none).
using SystemCall = std::function<std::string(QoSystemFunction&, const std::vector<std::string>&)>;
// The names are the strings Java passes to system. Entries index their arguments without checking
// the count, so the caller must supply enough: two for sendEmail, three for the picture mails,
// none for those that leave Args unnamed.
const std::map<std::string, SystemCall>& systemCalls() {
    using Args = const std::vector<std::string>&;
    // Built on the first call and kept. The comma in the entries makes the call first, drops what
    // it gives and then yields "" as the result text.
    static const std::map<std::string, SystemCall> calls = {
        {"sendEmail", [](QoSystemFunction& f, Args a) { return f.sendEmail(a[0], a[1]), ""; }},
        {"popAlertDialog", [](QoSystemFunction& f, Args a) { return f.popAlertDialog(a[0]), ""; }},
        {"makeToast", [](QoSystemFunction& f, Args a) { return f.makeToast(a[0]), ""; }},
        {"showMoreGame", [](QoSystemFunction& f, Args) { return f.showMoreGame(), ""; }},
        {"rating", [](QoSystemFunction& f, Args) { return f.rating(), ""; }},
        {"go2MarketDetail",
         [](QoSystemFunction& f, Args a) { return f.go2MarketDetail(a[0]), ""; }},
        {"contactUs", [](QoSystemFunction& f, Args) { return f.contactUs(), ""; }},
        {"sendEmailAndAssetPic",
         [](QoSystemFunction& f, Args a) { return f.sendEmailAndAssetPic(a[0], a[1], a[2]), ""; }},
        {"sendEmailAndFilePic",
         [](QoSystemFunction& f, Args a) { return f.sendEmailAndFilePic(a[0], a[1], a[2]), ""; }},
        {"checkNetworkAvailable",
         [](QoSystemFunction& f, Args) { return boolText(f.checkNetworkAvailable()); }},
        {"isTabletAvailable",
         [](QoSystemFunction& f, Args) { return boolText(f.isTabletAvailable()); }},
        {"densityScale",
         [](QoSystemFunction& f, Args) {
             // With %g there are no trailing zeros: 1.5 gives "1.5" and 2 gives "2". Java must
             // compare against that form.
             char value[32];
             std::snprintf(value, sizeof value, "%g", f.densityScale());
             return std::string(value);
         }},
        {"rateUs", [](QoSystemFunction& f, Args) { return f.rateUs(), ""; }},
        {"dismissRateUs", [](QoSystemFunction& f, Args) { return f.dismissRateUs(), ""; }},
        {"showNewsBlast", [](QoSystemFunction& f, Args) { return f.showNewsBlast(), ""; }},
        {"showNewsBlastMode",
         [](QoSystemFunction& f, Args) { return f.showNewsBlast(NewsBlastMode::Default), ""; }},
        {"getSdCardPath",
         [](QoSystemFunction&, Args) {
             // Asks the manager directly and leaves the facade argument unused, unlike the other
             // entries.
             return SystemFunctionManager::getInstance()->getSdCardPath();
         }},
    };
    return calls;
}

}  // namespace

extern "C" {

// Lines reach g_logged by two routes, Android's logger and the engine log's listener. The list is
// emptied first, so lines from an earlier capture don't show up in the new one.
JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_captureLog(JNIEnv*, jclass) {
    g_logged.clear();
    __android_log_set_logger(captureLine);
    engine::Log::setQuiet(true);
    // The "log: " prefix tells engine lines from those captureLine stores, which begin with a
    // priority letter or "?" and a slash.
    engine::Log::setListener([](const std::string& line) { g_logged.push_back("log: " + line); });
}

// The lines are copied into the Java array before the list is cleared; the other order would
// return nothing.
JNIEXPORT jobjectArray JNICALL Java_org_yolkfield_test_NativeProbe_takeLog(JNIEnv* env, jclass) {
    jobjectArray lines = toJava(env, g_logged);
    g_logged.clear();
    return lines;
}

// Adds a new pair of listeners on each call and removes none, so one call per dispatcher is
// enough.
JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_logInput(JNIEnv*, jclass) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Ahead of the scene graph, claiming without swallowing: the game still gets everything.
    engine::TouchListener* touches = engine::TouchListener::create();
    touches->onTouchBegan = [](engine::Touch* touch, engine::Event*) {
        logTouch("began", touch);
        return true;
    };
    touches->onTouchMoved = [](engine::Touch* touch, engine::Event*) { logTouch("moved", touch); };
    touches->onTouchEnded = [](engine::Touch* touch, engine::Event*) { logTouch("ended", touch); };
    touches->onTouchCancelled = [](engine::Touch* touch, engine::Event*) {
        logTouch("cancelled", touch);
    };
    dispatcher->addEventListenerWithFixedPriority(touches, -1);
    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        // Writes the number behind the enum value, so renumbering KeyCode changes the text the
        // tests see.
        engine::Log::print("input: key %d released", static_cast<int>(key));
    };
    dispatcher->addEventListenerWithFixedPriority(keys, -1);
}

// A script that fails to load gives an array with one element, the error's text, rather than a
// Java exception.
JNIEXPORT jobjectArray JNICALL Java_org_yolkfield_test_NativeProbe_scriptSteps(JNIEnv* env, jclass,
                                                                               jstring path) {
    InputScript::Error error;
    const auto script = InputScript::load(text(env, path), error);
    if (!script) return toJava(env, {error.text()});
    std::vector<std::string> steps;
    for (const InputEvent& event : script->events()) {
        // Waits in frames: what a view's frame calls count.
        steps.push_back(event.kind == InputEvent::Kind::Wait
                            ? "wait " + std::to_string(event.frames)
                            : InputScript::formatLine(event));
    }
    return toJava(env, steps);
}

// While frames are unseen they are counted but not drawn, so readScreen would return older pixels.
// Nothing here turns that mode back on.
JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_drawEveryFrame(JNIEnv*, jclass) {
    engine::Renderer::getInstance()->setFramesUnseen(false);
}

// GL calls need a context current on the calling thread, hence the detour through withGlContext.
// The colour is opaque magenta.
JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_paintScreen(JNIEnv*, jclass) {
    AndroidActivity::getInstance()->withGlContext([] {
        engine::Renderer::getInstance()->clear(engine::Color4F{1, 0, 1, 1});
    });
}

// The order is x, y, width, height, and Java reads the values by position.
JNIEXPORT jfloatArray JNICALL Java_org_yolkfield_test_NativeProbe_viewport(JNIEnv* env, jclass) {
    const engine::Rect area = engine::Renderer::getInstance()->getWindowFrameArea();
    const jfloat values[] = {area.origin.x, area.origin.y, area.size.width, area.size.height};
    jfloatArray result = env->NewFloatArray(4);
    env->SetFloatArrayRegion(result, 0, 4, values);
    return result;
}

JNIEXPORT jint JNICALL Java_org_yolkfield_test_NativeProbe_glGeneration(JNIEnv*, jclass) {
    return jint(engine::Renderer::getInstance()->getGlGeneration());
}

JNIEXPORT jint JNICALL Java_org_yolkfield_test_NativeProbe_warnings(JNIEnv*, jclass) {
    return engine::Log::getWarningCount();
}

JNIEXPORT jbyteArray JNICALL Java_org_yolkfield_test_NativeProbe_readScreen(JNIEnv* env, jclass) {
    engine::Image screen;
    // The lambda writes to a local by reference and the pixels are read right after, so this
    // relies on withGlContext having run it before returning.
    AndroidActivity::getInstance()->withGlContext(
        [&screen] { screen = engine::Renderer::getInstance()->readWindowPixels(); });
    const std::vector<uint8_t>& pixels = screen.getPixels();
    // Four bytes a pixel and no size with them: a 100 x 50 screen gives 20000 bytes, and the
    // caller has to know the width.
    jbyteArray result = env->NewByteArray(jsize(pixels.size()));
    env->SetByteArrayRegion(result, 0, jsize(pixels.size()),
                            reinterpret_cast<const jbyte*>(pixels.data()));
    return result;
}

JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_advertise(JNIEnv* env, jclass,
                                                                     jstring call) {
    static const std::map<std::string, void (*)()> calls = {
        {"showBannerAd", AdvertiseAdapter::showBannerAd},
        {"hideBannerAd", AdvertiseAdapter::hideBannerAd},
        {"showInterstitial", AdvertiseAdapter::showInterstitial},
        {"showMore", AdvertiseAdapter::showMore},
        {"pauseBannerAd", AdvertiseAdapter::pauseBannerAd},
        {"resumeBannerAd", AdvertiseAdapter::resumeBannerAd},
        {"showNewsBlast", AdvertiseAdapter::showNewsBlast},
    };
    // A name that isn't in the table makes at throw std::out_of_range, so a new call needs an
    // entry above first.
    calls.at(text(env, call))();
}

JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_showBannerFromNewThread(JNIEnv*,
                                                                                   jclass) {
    // A thread started from C++ isn't attached to the Java VM, so the bridge can't count on a
    // JNIEnv being there already. Joining holds the Java caller until the call has returned.
    std::thread game([] { AdvertiseAdapter::showBannerAd(); });
    game.join();
}

JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_showTipDialog(JNIEnv* env, jclass,
                                                                         jstring title,
                                                                         jstring message) {
    AdvertiseAdapter::showTipDialog(text(env, title), text(env, message));
}

JNIEXPORT jboolean JNICALL Java_org_yolkfield_test_NativeProbe_callStatic(JNIEnv* env, jclass,
                                                                          jstring classPath,
                                                                          jstring method) {
    // The temporary strings live until the end of the full expression, so their c_str pointers
    // stay valid throughout the call. Only methods without arguments or result can be reached, as
    // the signature is fixed.
    return JniHelper::callStaticVoidMethod(text(env, classPath).c_str(), text(env, method).c_str(),
                                           "()V");
}

JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_ads(JNIEnv* env, jclass, jstring call,
                                                               jboolean value) {
    // Unlike advertise and system, an unknown name does nothing here. The value matters to
    // setAdsVisibility alone.
    const std::string name = text(env, call);
    if (name == "requestAds") QoAds::requestAds();
    if (name == "requestInterstitialAds") QoAds::requestInterstitialAds();
    if (name == "setAdsVisibility") QoAds::setAdsVisibility(value);
}

JNIEXPORT jboolean JNICALL Java_org_yolkfield_test_NativeProbe_bannerAdVisibility(JNIEnv*, jclass) {
    return QoAds::bannerAdVisibility;
}

JNIEXPORT void JNICALL Java_org_yolkfield_test_NativeProbe_useRecordingDelegate(JNIEnv*, jclass,
                                                                                jboolean on) {
    // Cleared whether recording is turned on or off, and before the delegate is set, so a
    // notification sent during the switch is kept.
    g_delegate.calls.clear();
    QoAds::setAdsDelegate(on ? &g_delegate : nullptr);
}

JNIEXPORT jobjectArray JNICALL Java_org_yolkfield_test_NativeProbe_takeDelegateCalls(JNIEnv* env,
                                                                                     jclass) {
    jobjectArray calls = toJava(env, g_delegate.calls);
    g_delegate.calls.clear();
    return calls;
}

JNIEXPORT jfloatArray JNICALL Java_org_yolkfield_test_NativeProbe_bannerSize(JNIEnv* env, jclass) {
    // Starts at -1 so that a size never filled in can be told from a banner of size 0.
    float size[2] = {-1, -1};
    QoAds::getBannerSize(size);
    jfloatArray result = env->NewFloatArray(2);
    env->SetFloatArrayRegion(result, 0, 2, size);
    return result;
}

JNIEXPORT jstring JNICALL Java_org_yolkfield_test_NativeProbe_system(JNIEnv* env, jclass,
                                                                     jstring call,
                                                                     jobjectArray args) {
    // A new facade for each request, so nothing stored in it carries over to the next one.
    QoSystemFunction facade;
    // The name picks the entry and the texts become its arguments; for densityScale, args may be
    // null, which gives an empty list.
    const std::string result = systemCalls().at(text(env, call))(facade, texts(env, args));
    return javaString(env, result);
}

JNIEXPORT jboolean JNICALL Java_org_yolkfield_test_NativeProbe_initAdsWith(JNIEnv* env, jclass,
                                                                           jobject object) {
    // The object is passed on without a type check here, so init alone decides the answer for null
    // or an object of another class.
    return AndroidAdManager::getInstance()->init(env, object);
}

JNIEXPORT jboolean JNICALL Java_org_yolkfield_test_NativeProbe_initSystemWith(JNIEnv* env, jclass,
                                                                              jobject object) {
    // Acts on the instance that getSdCardPath in the table also asks.
    return SystemFunctionManager::getInstance()->init(env, object);
}

}  // extern "C"
