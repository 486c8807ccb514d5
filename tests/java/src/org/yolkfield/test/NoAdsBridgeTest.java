package org.yolkfield.test;

import java.util.List;

/** The game's banner calls when the app has no ads bridge class: logged, and nothing else. */
public final class NoAdsBridgeTest {
    public static void main(String[] args) {
        final TestRun run = new TestRun();
        NativeProbe.load();
        NativeProbe.captureLog();
        run.test("banner calls without the ads bridge class", () -> {
            NativeProbe.advertise("showBannerAd");
            NativeProbe.advertise("hideBannerAd");
            final String noClass = "E/from jni: get class com/common/android/jni/AdsBridge Failed!";
            run.lines(List.of("log: showBanner1", noClass, "log: hideBanner", noClass),
                      NativeProbe.takeLog(), "log");
        });
        run.exit();
    }
}
