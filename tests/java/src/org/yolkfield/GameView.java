package org.yolkfield;

/** The activity's game view as native code sees it: what the view hands over, in order. */
public final class GameView {
    private GameView() {}

    /** The run's settings, as the desktop binary's options; false on a bad one. */
    public static native boolean nativeSetUp(String[] options);
    /** The engine's start hook: creates the application. */
    public static native void nativeStart();
    public static native void nativeSurfaceCreated(int width, int height);
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeDrawFrame();
    /** Touches of pointer `id` at a pixel of the surface, from its top-left. */
    public static native void nativeTouchDown(int id, float x, float y);
    public static native void nativeTouchMove(int id, float x, float y);
    public static native void nativeTouchUp(int id, float x, float y);
    public static native void nativeTouchCancel(int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    /** True once the game ended itself. */
    public static native boolean nativeIsEnded();
    /** Ends the run and the trace. */
    public static native void nativeFinish();
}
