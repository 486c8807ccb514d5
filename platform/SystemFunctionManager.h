#pragma once

#include <jni.h>

#include <string>

#include "platform/JavaPeer.h"

/// The native side of the Java system-function object: mail, dialogs, toasts, the store
/// pages, and the network, tablet and density queries. Unbound, every call logs its failure
/// line and gives a neutral result (empty text, false, 0).
class SystemFunctionManager {
public:
    static SystemFunctionManager* getInstance();
    /// Deletes the manager, releasing its Java references.
    static void destroy();

    /// Binds the Java object; false (and a failure line) when its class, a method or the
    /// object cannot be kept.
    bool init(JNIEnv* env, jobject javaObject);

    void sendEmail(const std::string& subject, const std::string& body);
    void popAlertDialog(const std::string& text);
    void makeToast(const std::string& text);
    void showMoreGame();
    void go2MarketDetail(const std::string& text);
    void rating();
    void contactUs();
    void sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                              const std::string& picture);
    void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                             const std::string& picture);
    std::string getSdCardPath();
    bool checkNetworkAvailable();
    bool isTabletAvailable();
    float densityScale();
    void rateUs();
    void dismissRateUs() {}
    void doNewsBlast();

private:
    SystemFunctionManager();

    static SystemFunctionManager* _instance;
    JavaPeer _system;
};
