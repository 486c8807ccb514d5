package com.common.android.jni;

import java.util.ArrayList;
import java.util.List;

/** The ads bridge class the game calls statically; this one writes each call down. */
public final class AdsBridge {
    public static final List<String> calls = new ArrayList<>();
    /** The thread of the last call. */
    public static String lastThread;
    /** Runs inside showBanner when set: what the Java side may do while the game calls it. */
    public static volatile Runnable onShowBanner;

    private AdsBridge() {}

    public static void showBanner() {
        calls.add("showBanner");
        lastThread = Thread.currentThread().getName();
        final Runnable hook = onShowBanner;
        if (hook != null) hook.run();
    }

    public static void hideBanner() { calls.add("hideBanner"); }

    public static void showFullAd() { calls.add("showFullAd"); }

    public static void showMore() { calls.add("showMore"); }

    public static void showTipDialog(String title, String message) {
        calls.add("showTipDialog " + title + " | " + message);
        if (title.equals("boom")) throw new IllegalStateException("no dialog today");
    }
}
