package org.yolkfield.test;

import com.common.android.jni.AdsBridge;
import com.common.android.jni.QoAds;
import com.common.android.jni.QoSystemFunction;
import java.lang.ref.WeakReference;
import java.util.Arrays;
import java.util.List;

/** The native bridge on a real JVM: the game's calls into Java and Java's calls into the game. */
public final class BridgeTest {
    private static final TestRun run = new TestRun();
    private static final String[] NONE = {};

    /** Java objects lacking one method each, and the line their lookup fails with. */
    static final class AdsWithoutInterstitial {
        public void requestAds() {}
    }

    static final class AdsWithoutVisibility {
        public void requestAds() {}
        public void requestInterstitialAds() {}
    }

    static final class SystemWithoutToast {
        public void sendMailByIntent(String subject, String body) {}
        public void popAlertDialog(String text) {}
    }

    public static void main(String[] args) {
        NativeProbe.load();
        NativeProbe.captureLog();
        run.test("the game's ads bridge calls reach the Java class", BridgeTest::staticCalls);
        run.test("a game call from a native thread attaches it, finds the class the library's"
                     + " load found, then lets it go",
                 BridgeTest::nativeThread);
        run.test("a missing class or method is logged and skipped", BridgeTest::missingStatic);
        run.test("ad requests reach the Java ads object", BridgeTest::adRequests);
        run.test("notifications reach the delegate, none before one is set",
                 BridgeTest::notifications);
        run.test("calls with no Java object log their failure line", BridgeTest::unboundCalls);
        run.test("system functions reach the Java object with their arguments",
                 BridgeTest::systemFunctions);
        run.test("a Java exception ends only its own call", BridgeTest::javaExceptions);
        run.test("banner size by device kind and density", BridgeTest::bannerSize);
        run.test("a Java object lacking a method is refused", BridgeTest::missingMethods);
        run.test("destroy releases the Java objects", BridgeTest::releaseOnDestroy);
        run.exit();
    }

    private static void staticCalls() {
        AdsBridge.calls.clear();
        for (String call : new String[] {"showBannerAd", "hideBannerAd", "showInterstitial",
                                         "showMore", "pauseBannerAd", "resumeBannerAd",
                                         "showNewsBlast"})
            NativeProbe.advertise(call);
        NativeProbe.showTipDialog("Yum", "Crème brûlée? 🍳");
        run.equal(List.of("showBanner", "hideBanner", "showFullAd", "showMore",
                          "showTipDialog Yum | Crème brûlée? 🍳"),
                  AdsBridge.calls, "Java calls");
        run.lines(List.of("log: showBanner1", "log: hideBanner", "log: showFullAd",
                          "log: AdvertiseAdapter::showMore", "log: showMore", "log: showMore",
                          "log: showTipDialog1", "log: showTipDialog2"),
                  NativeProbe.takeLog(), "log");
    }

    private static void nativeThread() {
        run.check(AdsBridge.class.getClassLoader() != ClassLoader.getSystemClassLoader(),
                  "the app's classes are not the system class loader's");
        AdsBridge.calls.clear();
        NativeProbe.showBannerFromNewThread();
        run.equal(List.of("showBanner"), AdsBridge.calls, "Java calls");
        run.equal("NativeThread", AdsBridge.lastThread, "calling thread");
        run.check(Thread.getAllStackTraces().keySet().stream().noneMatch(
                      t -> t.getName().equals("NativeThread")),
                  "the thread is detached when it ends");
        NativeProbe.takeLog();
    }

    private static void missingStatic() {
        run.check(!NativeProbe.callStatic("com/common/android/jni/NoSuchBridge", "showBanner"),
                  "a missing class runs nothing");
        run.check(!NativeProbe.callStatic("com/common/android/jni/AdsBridge", "showNothing"),
                  "a missing method runs nothing");
        run.lines(List.of("E/from jni: get class com/common/android/jni/NoSuchBridge Failed!",
                          "E/from jni: get static method showNothing()V of "
                              + "com/common/android/jni/AdsBridge Failed!"),
                  NativeProbe.takeLog(), "failure lines");
        // One line for the life of the process: the banner is asked for five times a second.
        for (int i = 0; i < 3; ++i) {
            NativeProbe.callStatic("com/common/android/jni/NoSuchBridge", "showBanner");
            NativeProbe.callStatic("com/common/android/jni/AdsBridge", "showNothing");
        }
        run.lines(List.of(), NativeProbe.takeLog(), "failure lines of later calls");
        // No Java exception is left pending: the next call works.
        AdsBridge.calls.clear();
        run.check(NativeProbe.callStatic("com/common/android/jni/AdsBridge", "showBanner"),
                  "a later call runs");
        run.equal(List.of("showBanner"), AdsBridge.calls, "Java calls after the failures");
    }

    private static void adRequests() {
        QoAds ads = new QoAds();
        ads.nativeInit();
        NativeProbe.ads("requestAds", false);
        NativeProbe.ads("requestInterstitialAds", false);
        NativeProbe.ads("setAdsVisibility", true);
        run.check(NativeProbe.bannerAdVisibility(), "visibility kept after true");
        NativeProbe.ads("setAdsVisibility", false);
        run.check(!NativeProbe.bannerAdVisibility(), "visibility kept after false");
        run.equal(List.of("requestAds", "requestInterstitialAds", "setAdsVisibility true",
                          "setAdsVisibility false"),
                  ads.calls, "Java calls");
        run.lines(List.of("log: AndroidAdManager::init", "log: AndroidAdManager::requestAds"),
                  NativeProbe.takeLog(), "log");
        ads.nativeDestroy();
    }

    private static void notifications() {
        QoAds ads = new QoAds();
        // Before the Java object is known, and before any delegate: ignored.
        ads.nativeAdLoadFailed(3);
        ads.nativeInit();
        ads.nativeAdLoadFailed(3);
        NativeProbe.useRecordingDelegate(true);
        ads.nativeAdLoadSuccessfully();
        ads.nativeAdLoadFailed(3);
        ads.nativeInterstitialAdLoaded();
        ads.nativeInterstitialAdFailed(7);
        ads.nativeInterstitialAdShown();
        ads.nativeInterstitialAdDismissed();
        ads.nativeClickedBannerAd();
        run.lines(List.of("onBannerLoadSuccessfully", "onBannerLoadFailed 3",
                          "onInterstitialAdLoaded", "onInterstitialAdFailed 7",
                          "onInterstitialShown", "onInterstitialDismissed"),
                  NativeProbe.takeDelegateCalls(), "delegate calls");
        NativeProbe.useRecordingDelegate(false);
        ads.nativeAdLoadFailed(4);
        run.lines(List.of(), NativeProbe.takeDelegateCalls(), "after the delegate is cleared");
        ads.nativeDestroy();
        // A new manager starts without a delegate.
        NativeProbe.useRecordingDelegate(true);
        ads.nativeDestroy();
        ads.nativeAdLoadFailed(5);
        run.lines(List.of(), NativeProbe.takeDelegateCalls(), "after destroy");
        NativeProbe.takeLog();
    }

    private static void unboundCalls() {
        NativeProbe.ads("requestAds", false);
        NativeProbe.ads("requestInterstitialAds", false);
        NativeProbe.ads("setAdsVisibility", true);
        run.equal("", NativeProbe.system("makeToast", new String[] {"hi"}), "makeToast");
        run.equal("false", NativeProbe.system("isTabletAvailable", NONE), "isTabletAvailable");
        run.equal("0", NativeProbe.system("densityScale", NONE), "densityScale");
        run.equal("", NativeProbe.system("getSdCardPath", NONE), "getSdCardPath");
        run.lines(List.of("log: AndroidAdManager::requestAds",
                          "E/from jni: QoAds::requestAds() failed!",
                          "E/from jni: QoAds::requestInterstitialAds() failed!",
                          "E/from jni: QoAds::setAdsVisibility(bool) failed!",
                          "E/from jni: SystemFunctionManager::makeToast() failed!",
                          "E/from jni: SystemFunctionManager::isTabletAvailable() failed!",
                          "E/from jni: SystemFunctionManager::densityScale() failed!",
                          "E/from jni: SystemFunctionManager::getSdCardPath() failed!"),
                  NativeProbe.takeLog(), "failure lines");
    }

    private static void systemFunctions() {
        QoSystemFunction system = new QoSystemFunction();
        system.network = true;
        system.density = 1.5f;
        system.sdCardPath = "/sdcard/Yolkfield 🍳";
        system.nativeInit();
        run.lines(List.of("log: Java_com_common_android_jni_QoSystemFunction_nativeInit",
                          "log: bool SystemFunctionManager::init(JNIEnv *, jobject)"),
                  NativeProbe.takeLog(), "init log");
        // call, its arguments, what Java heard, the result
        final String[][] cases = {
            {"sendEmail", "Hello|Body", "sendMailByIntent Hello | Body", ""},
            {"popAlertDialog", "Sure?", "popAlertDialog Sure?", ""},
            {"popAlertDialog", "Pan 🍳\u0000done", "popAlertDialog Pan 🍳\u0000done", ""},
            {"makeToast", "Saved", "makeToast Saved", ""},
            {"showMoreGame", "", "showMoreGame", ""},
            {"rating", "", "rating", ""},
            {"go2MarketDetail", "org.yolkfield", "go2MarketDetail org.yolkfield", ""},
            {"contactUs", "", "contactUs", ""},
            {"sendEmailAndAssetPic", "S|B|eat.png", "sendEmailAndAssetPic S | B | eat.png", ""},
            {"sendEmailAndFilePic", "S|B|/data/eat.png",
             "sendEmailAndFilePic S | B | /data/eat.png", ""},
            {"checkNetworkAvailable", "", "checkNetworkAvailable", "true"},
            {"isTabletAvailable", "", "isTabletAvailable", "false"},
            {"densityScale", "", "densityScale", "1.5"},
            {"getSdCardPath", "", "getSdCardPath", "/sdcard/Yolkfield 🍳"},
            {"rateUs", "", "rating", ""},
            {"showNewsBlast", "", "newsBlast", ""},
            {"showNewsBlastMode", "", "newsBlast", ""},
            {"dismissRateUs", "", null, ""},
        };
        for (String[] c : cases) {
            system.calls.clear();
            final String[] callArgs = c[1].isEmpty() ? NONE : c[1].split("\\|");
            run.equal(c[3], NativeProbe.system(c[0], callArgs), c[0] + " result");
            run.equal(c[2] == null ? List.of() : List.of(c[2]), system.calls, c[0] + " in Java");
        }
        system.sdCardPath = null;
        run.equal("", NativeProbe.system("getSdCardPath", NONE), "a null path");
        run.lines(List.of(), NativeProbe.takeLog(), "no failure lines");
        system.nativeDestroy();
    }

    private static void javaExceptions() {
        AdsBridge.calls.clear();
        NativeProbe.showTipDialog("boom", "now");
        NativeProbe.advertise("showBannerAd");
        run.equal(List.of("showTipDialog boom | now", "showBanner"), AdsBridge.calls,
                  "static calls");
        QoSystemFunction system = new QoSystemFunction();
        system.nativeInit();
        run.equal("", NativeProbe.system("makeToast", new String[] {"boom"}), "throwing toast");
        system.tablet = true;
        system.density = -1;
        run.equal("false", NativeProbe.system("isTabletAvailable", NONE), "throwing query");
        system.density = 2;
        run.equal("true", NativeProbe.system("isTabletAvailable", NONE), "query after it");
        run.equal(List.of("makeToast boom", "isTabletAvailable", "isTabletAvailable"),
                  system.calls, "system calls");
        system.nativeDestroy();
        NativeProbe.takeLog();
    }

    private static void bannerSize() {
        QoSystemFunction system = new QoSystemFunction();
        system.nativeInit();
        // tablet, density, width, height
        final Object[][] cases = {
            {false, 1.0f, 300f, 50f},
            {false, 1.5f, 450f, 75f},
            {true, 1.0f, 600f, 90f},
            {true, 2.0f, 1200f, 180f},
        };
        for (Object[] c : cases) {
            system.tablet = (Boolean) c[0];
            system.density = (Float) c[1];
            final float[] size = NativeProbe.bannerSize();
            final String what = (system.tablet ? "tablet" : "phone") + " at " + system.density;
            run.equal(Arrays.asList(c[2], c[3]), Arrays.asList(size[0], size[1]), what);
        }
        system.nativeDestroy();
        NativeProbe.takeLog();
    }

    private static void missingMethods() {
        // object, the ads manager (or else the system one), the failure line
        final Object[][] cases = {
            {new AdsWithoutInterstitial(), true,
             "E/from jni: get Method requestInterstitialAds id Failed!"},
            {new AdsWithoutVisibility(), true,
             "E/from jni: get Method setAdsVisibility id Failed!"},
            {new SystemWithoutToast(), false, "E/from jni: get Method makeToast id Failed!"},
            {null, true, "E/from jni: get QoAds class Failed!"},
            {null, false, "E/from jni: get QoSystemFunction class Failed!"},
        };
        for (Object[] c : cases) {
            final boolean ads = (Boolean) c[1];
            final boolean bound = ads ? NativeProbe.initAdsWith(c[0])
                                      : NativeProbe.initSystemWith(c[0]);
            run.check(!bound, c[2] + ": refused");
            final List<String> log = Arrays.asList(NativeProbe.takeLog());
            run.check(log.contains(c[2]), "expected <" + c[2] + "> in " + log);
        }
        // Refused objects leave nothing bound.
        NativeProbe.ads("requestInterstitialAds", false);
        run.lines(List.of("E/from jni: QoAds::requestInterstitialAds() failed!"),
                  NativeProbe.takeLog(), "calls after a refused object");
        new QoAds().nativeDestroy();
        new QoSystemFunction().nativeDestroy();
    }

    private static void releaseOnDestroy() {
        QoAds ads = new QoAds();
        QoSystemFunction system = new QoSystemFunction();
        ads.nativeInit();
        system.nativeInit();
        final WeakReference<QoAds> adsRef = new WeakReference<>(ads);
        final WeakReference<QoSystemFunction> systemRef = new WeakReference<>(system);
        ads = null;
        system = null;
        System.gc();
        run.check(adsRef.get() != null, "the bound ads object is held");
        run.check(systemRef.get() != null, "the bound system object is held");
        adsRef.get().nativeDestroy();
        systemRef.get().nativeDestroy();
        System.gc();
        run.check(adsRef.get() == null, "the ads object is let go");
        run.check(systemRef.get() == null, "the system object is let go");
        NativeProbe.takeLog();
    }
}
