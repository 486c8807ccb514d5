/*
 * Maps each system request to one Java method of the bound object. An enum value picks the method,
 * the table from systemMethods supplies its Java name, signature and failure lines, and the
 * JavaPeer member does the lookup and the call. getInstance creates the manager unbound, init
 * binds the Java object, and destroy drops both. The instance pointer has no lock, so creating and
 * destroying it must not overlap with use on another thread.
 */
#include "platform/SystemFunctionManager.h"

#include "engine/base/Log.h"

namespace {

// JNI signatures: the parameter types stand in the parentheses and V means no result. They must
// match the Java declarations exactly, or the lookup fails.
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The Java methods, in the order they are looked up.
enum Method : size_t {
    // Values count up from 0 because they serve as positions in the list from systemMethods:
    // RATING is 5, and the sixth row is "rating". Insert or move an entry in both places together,
    // or calls reach the wrong method.
    SEND_EMAIL,
    POP_ALERT_DIALOG,
    MAKE_TOAST,
    SHOW_MORE_GAME,
    GO_TO_MARKET_DETAIL,
    RATING,
    CONTACT_US,
    SEND_EMAIL_AND_ASSET_PIC,
    SEND_EMAIL_AND_FILE_PIC,
    GET_SD_CARD_PATH,
    CHECK_NETWORK_AVAILABLE,
    IS_TABLET_AVAILABLE,
    DENSITY_SCALE,
    // Leads to the same Java method as RATING, but through a row with failure lines of its own.
    RATE_US,
    NEWS_BLAST,
};

// A row holds the Java name, the signature, the line for a failed lookup and the line for a call
// while unbound. Binding stops at the first missing method and keeps nothing, so a Java class
// without newsBlast would disable makeToast and all the others too.
std::vector<JavaPeer::Method> systemMethods() {
    return {
        {"sendMailByIntent", kTwoTexts, "get Method SendEmail id Failed!",
         "SystemFunctionManager::sendEmail() failed!"},
        {"popAlertDialog", kText, "get Method popAlertDialog id Failed!",
         "SystemFunctionManager::popAlertDialog() failed!"},
        {"makeToast", kText, "get Method makeToast id Failed!",
         "SystemFunctionManager::makeToast() failed!"},
        {"showMoreGame", "()V", "get Method ShowMoreGame id Failed!",
         "SystemFunctionManager::showMoreGame() failed!"},
        {"go2MarketDetail", kText, "get MethodGo2MarketDetail id Failed!",
         "SystemFunctionManager::Go2MarketDetail() failed!"},
        {"rating", "()V", "get MethodRating id Failed!", "SystemFunctionManager::rating() failed!"},
        {"contactUs", "()V", "get MethodContactUs id Failed!",
         "SystemFunctionManager::ContactUs() failed!"},
        {"sendEmailAndAssetPic", kThreeTexts, "get MethodSendEmailAndAssetPic id Failed!",
         "SystemFunctionManager::sendEmailAndAssetPic() failed!"},
        {"sendEmailAndFilePic", kThreeTexts, "get MethodSendEmailAndFilePic id Failed!",
         "SystemFunctionManager::sendEmailAndFilePic() failed!"},
        {"getSdCardPath", "()Ljava/lang/String;", "get MethodGetSdCardPath id Failed!",
         "SystemFunctionManager::getSdCardPath() failed!"},
        {"checkNetworkAvailable", "()Z", "get MethodCheckNetworkAvailable id Failed!",
         "SystemFunctionManager::checkNetworkAvailable() failed!"},
        {"isTabletAvailable", "()Z", "get MethodIsTableAvailable id Failed!",
         "SystemFunctionManager::isTabletAvailable() failed!"},
        {"densityScale", "()F", "get MethodDensityScale id Failed!",
         "SystemFunctionManager::densityScale() failed!"},
        {"rating", "()V", "get MethodRateUs id Failed!", "SystemFunctionManager::rateUs() failed!"},
        {"newsBlast", "()V", "get MethodNewsBlast id Failed!",
         "SystemFunctionManager::doNewsBlast() failed!"},
    };
}

}  // namespace

SystemFunctionManager* SystemFunctionManager::_instance = nullptr;

// Just hands over the tables and touches no Java, so the manager can be created before Java has
// supplied its object.
SystemFunctionManager::SystemFunctionManager()
    : _system(systemMethods(),
              {"get QoSystemFunction class Failed!", "get QoSystemFunction object Failed!"}) {}

SystemFunctionManager* SystemFunctionManager::getInstance() {
    if (!_instance) _instance = new SystemFunctionManager();
    return _instance;
}

void SystemFunctionManager::destroy() {
    delete _instance;
    // Without this reset, getInstance would return the deleted manager instead of making a new
    // one. Calling destroy twice is harmless, since deleting null does nothing.
    _instance = nullptr;
}

bool SystemFunctionManager::init(JNIEnv* env, jobject javaObject) {
    engine::Log::print("%s", "bool SystemFunctionManager::init(JNIEnv *, jobject)");
    // A failed bind leaves the manager in place but unbound, so later calls still work and give
    // neutral results.
    return _system.bind(env, javaObject);
}

void SystemFunctionManager::sendEmail(const std::string& subject, const std::string& body) {
    // The texts must agree in number and order with the Java parameters; kTwoTexts declares two,
    // so two are passed.
    _system.callVoid(SEND_EMAIL, {subject, body});
}

void SystemFunctionManager::popAlertDialog(const std::string& text) {
    _system.callVoid(POP_ALERT_DIALOG, {text});
}

void SystemFunctionManager::makeToast(const std::string& text) {
    _system.callVoid(MAKE_TOAST, {text});
}

void SystemFunctionManager::showMoreGame() {
    // The text list defaults to empty, which fits the signature "()V".
    _system.callVoid(SHOW_MORE_GAME);
}

void SystemFunctionManager::go2MarketDetail(const std::string& text) {
    _system.callVoid(GO_TO_MARKET_DETAIL, {text});
}

void SystemFunctionManager::rating() {
    _system.callVoid(RATING);
}

void SystemFunctionManager::contactUs() {
    _system.callVoid(CONTACT_US);
}

void SystemFunctionManager::sendEmailAndAssetPic(const std::string& subject,
                                                 const std::string& body,
                                                 const std::string& picture) {
    _system.callVoid(SEND_EMAIL_AND_ASSET_PIC, {subject, body, picture});
}

void SystemFunctionManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& picture) {
    _system.callVoid(SEND_EMAIL_AND_FILE_PIC, {subject, body, picture});
}

std::string SystemFunctionManager::getSdCardPath() {
    // Empty text can mean that no object is bound or that Java returned null.
    return _system.callString(GET_SD_CARD_PATH);
}

bool SystemFunctionManager::checkNetworkAvailable() {
    // False also stands for an unbound object, so it does not prove that the network is down.
    return _system.callBool(CHECK_NETWORK_AVAILABLE);
}

bool SystemFunctionManager::isTabletAvailable() {
    return _system.callBool(IS_TABLET_AVAILABLE);
}

float SystemFunctionManager::densityScale() {
    // Gives 0 while unbound, so a caller that divides by it must check first.
    return _system.callFloat(DENSITY_SCALE);
}

void SystemFunctionManager::rateUs() {
    _system.callVoid(RATE_US);
}

void SystemFunctionManager::doNewsBlast() {
    _system.callVoid(NEWS_BLAST);
}
