package org.yolkfield.test;

import com.common.android.jni.AdsBridge;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.BooleanSupplier;
import org.yolkfield.GameView;

/**
 * The bridge's thread contract under load: the game draws on one thread, a second thread
 * asking for frames at the same time is refused, and the run is finished from the thread the
 * argument names while frames are drawn: "main" (what onDestroy does), "second" (the refused
 * drawing thread) or "banner" (the Java side, inside the game's own showBanner call).
 */
public final class ThreadContractTest {
    private static final int WIDTH = 640, HEIGHT = 960;
    /** Frames drawn before the finish, and asked for by each thread after it. */
    private static final int FRAMES_BEFORE = 240, FRAMES_AFTER = 60;

    public static void main(String[] args) throws IOException, InterruptedException {
        final TestRun run = new TestRun();
        final Path work = WorkFolder.fresh(Path.of(args[0]));
        final String finisher = args[1];
        final Path trace = work.resolve("contract.trace");
        NativeProbe.load();
        final Path data = Files.createDirectories(work.resolve("data"));
        run.check(GameView.nativeSetUp(NativeProbe.headlessOptions(trace, data)), "options taken");
        GameView.nativeStart();

        // Frames the drawing thread asked for; the launch draws the first.
        final AtomicInteger drawn = new AtomicInteger(1);
        final AtomicInteger refused = new AtomicInteger();  // frames the second thread asked for
        final AtomicBoolean finished = new AtomicBoolean();
        // The finish comes once both threads have been asking for frames a while.
        final BooleanSupplier due =
            () -> drawn.get() >= FRAMES_BEFORE && refused.get() >= FRAMES_AFTER;
        final CountDownLatch launched = new CountDownLatch(1);
        final Thread first = new Thread(() -> {
            GameView.nativeSurfaceCreated(WIDTH, HEIGHT);
            GameView.nativeSurfaceChanged(WIDTH, HEIGHT);
            launched.countDown();
            while (!finished.get()) {
                GameView.nativeDrawFrame();
                drawn.incrementAndGet();
            }
            for (int i = 0; i < FRAMES_AFTER; ++i) {
                GameView.nativeDrawFrame();
                drawn.incrementAndGet();
            }
        }, "GLThread");
        final Thread second = new Thread(() -> {
            while (!finished.get()) {
                GameView.nativeDrawFrame();
                refused.incrementAndGet();
                if (finisher.equals("second") && due.getAsBoolean()) finish(finished);
            }
            for (int i = 0; i < FRAMES_AFTER; ++i) GameView.nativeDrawFrame();
        }, "SecondGLThread");
        if (finisher.equals("banner")) {
            AdsBridge.onShowBanner = () -> {
                if (due.getAsBoolean()) finish(finished);
            };
        }
        first.start();
        launched.await();
        second.start();
        // Touches from the main thread all along, as a finger gives them.
        while (!finished.get()) {
            GameView.nativeTouchDown(0, 10, 10);
            GameView.nativeTouchUp(0, 10, 10);
            if (finisher.equals("main") && due.getAsBoolean()) finish(finished);
            Thread.yield();
        }
        first.join();
        second.join();
        final boolean ended = GameView.nativeIsEnded();
        GameView.nativeFinish();  // again: nothing more happens

        final List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        run.test("finished from " + finisher + " while two threads ask for frames", () -> {
            run.check(ended, "the game does not say it ended");
            run.equal(1L, lines.stream().filter(l -> l.contains("\"ev\":\"end\"")).count(),
                "end lines");
            run.check(!lines.isEmpty() && lines.get(lines.size() - 1).contains("\"ev\":\"end\""),
                "the end is not last");
            run.equal(List.of(), lines.stream().filter(l -> l.contains("cannot")).toList(),
                "lines of what could not be done");
        });
        run.test("frames of the second thread are refused, in one line", () -> {
            run.equal(1L, lines.stream().filter(l -> l.contains("are refused")).count(),
                "refusal lines");
            final String end = lines.get(lines.size() - 1);
            final double t = Double.parseDouble(end.replaceAll(".*\"t\":([0-9.]+).*", "$1"));
            // Only the drawing thread's frames move the game's clock on (those after the finish
            // do nothing either).
            run.check(t * 60 <= drawn.get() + 0.5, "game time " + t + " after " + drawn.get()
                    + " frames of the drawing thread");
            run.check(t * 60 >= FRAMES_BEFORE - 0.5, "game time " + t + " before the finish");
        });
        run.exit();
    }

    private static void finish(AtomicBoolean finished) {
        if (finished.getAndSet(true)) return;
        GameView.nativeFinish();
    }
}
