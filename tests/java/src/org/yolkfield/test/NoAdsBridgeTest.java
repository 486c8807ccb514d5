package org.yolkfield.test;

import java.util.List;

/** The game's banner calls when the app has no ads bridge class: logged, and nothing else. */
public final class NoAdsBridgeTest {
    public static void main(String[] args) {
        final TestRun run = new TestRun();
        NativeProbe.load();
        NativeProbe.captureLog();
        run.test("banner calls without the ads bridge class: one line a method", () -> {
            final String noClass = "E/from jni: get class com/common/android/jni/AdsBridge Failed!";
            final String[] calls = {"showBannerAd", "hideBannerAd", "showBannerAd", "showBannerAd",
                                    "hideBannerAd"};
            final String[] lines = {"log: showBanner1", noClass, "log: hideBanner", noClass,
                                    "log: showBanner1", "log: showBanner1", "log: hideBanner"};
            for (String call : calls) NativeProbe.advertise(call);
            run.lines(List.of(lines), NativeProbe.takeLog(), "log");
        });
        run.exit();
    }
}
