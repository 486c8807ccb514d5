package org.yolkfield.test;

import java.nio.file.Path;

/** The game-side calls of the bridge, made on request (tests/java/native/NativeProbe.cpp). */
final class NativeProbe {
    private NativeProbe() {}

    /** Loads the game's library, then this probe. */
    static void load() {
        System.load(System.getProperty("yolkfield.native"));
        System.load(System.getProperty("yolkfield.probe"));
    }

    /** The options of a quiet headless run that traces to `trace` and keeps its data in `data`. */
    static String[] headlessOptions(Path trace, Path data) {
        return new String[] {"--headless", "--mute", "--seed", "7", "--trace", trace.toString(),
            "--data", data.toString(), "--assets", System.getProperty("yolkfield.assets")};
    }

    /** From now on the platform log's lines ("E/tag: text") and the engine's ("log: text") are kept. */
    static native void captureLog();
    /** The lines kept since the last call. */
    static native String[] takeLog();

    /** Logs every touch ("input: began 0 at 320.0, 720.0") and key the game gets from now on. */
    static native void logInput();

    /**
     * The events of an input script as the game's parser expands them, one a line: "wait N"
     * (frames), "down X Y [F]" (design units, y up), "key back", "shot FILE", ...; a script
     * that cannot be read gives its error line alone.
     */
    static native String[] scriptSteps(String path);
    /** Headless frames are built but not drawn; from now on each is drawn, as on a device. */
    static native void drawEveryFrame();
    /**
     * Paints the window magenta: a device's new surface holds nothing of the old one, while
     * here the offscreen surface outlives its context, so a frame that draws nothing would
     * still show the old picture.
     */
    static native void paintScreen();
    /** The part of the surface the scene is drawn into: x, y (from the lower left), width, height. */
    static native float[] viewport();
    /** The renderer's count of GL contexts: it changes when one is made or released. */
    static native int glGeneration();
    /** Warnings the engine logged so far. */
    static native int warnings();
    /** The window's pixels as the last frame left them: RGBA rows from the top, straight alpha. */
    static native byte[] readScreen();

    /** One AdvertiseAdapter call by name ("showBannerAd", ...). */
    static native void advertise(String call);
    /** showBannerAd on a native thread of its own, until it ends. */
    static native void showBannerFromNewThread();
    static native void showTipDialog(String title, String message);
    /** The engine's static call of a "()V" method; false when it did not run. */
    static native boolean callStatic(String classPath, String method);

    /** One QoAds request by name; `value` for "setAdsVisibility". */
    static native void ads(String call, boolean value);
    static native boolean bannerAdVisibility();
    /** Sets (or clears) a delegate that writes down each notification. */
    static native void useRecordingDelegate(boolean on);
    static native String[] takeDelegateCalls();
    static native float[] bannerSize();

    /** One QoSystemFunction call by name; its result as text ("" for none). */
    static native String system(String call, String[] args);

    /** The managers' init with any Java object. */
    static native boolean initAdsWith(Object ads);
    static native boolean initSystemWith(Object system);
}
