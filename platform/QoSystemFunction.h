/*
 * Offers mail, dialogs, store pages and device queries as virtual methods, so that a subclass can
 * replace single ones. The defaults hold no state of their own and hand over to one shared
 * manager.
 */
#pragma once

#include <string>

/// How a news blast is shown; the Java side decides what each means.
enum class NewsBlastMode { Default };

/// The game's face of the Java system-function object (through SystemFunctionManager).
class QoSystemFunction {
public:
    virtual ~QoSystemFunction() = default;

    virtual void sendEmail(const std::string& subject, const std::string& body);
    virtual void popAlertDialog(const std::string& text);
    virtual void makeToast(const std::string& text);
    virtual void showMoreGame();
    virtual void rating();
    virtual void go2MarketDetail(const std::string& text);
    virtual void contactUs();
    virtual void sendEmailAndAssetPic(const std::string& subject, const std::string& body,
                                      const std::string& picture);
    virtual void sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                     const std::string& picture);
    virtual bool checkNetworkAvailable();
    virtual bool isTabletAvailable();
    virtual float densityScale();
    virtual void rateUs();
    // This and the next two do nothing unless a subclass overrides them.
    virtual void dismissRateUs() {}
    virtual void saveImage(const std::string&) {}
    virtual void goToPrivacy() {}
    virtual void showNewsBlast();
    // A subclass that overrides just one showNewsBlast hides the other overload from callers using
    // the subclass type.
    virtual void showNewsBlast(NewsBlastMode mode);
};
