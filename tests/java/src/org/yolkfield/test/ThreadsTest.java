package org.yolkfield.test;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import org.yolkfield.GameView;

/**
 * The view's two threads as a device has them: one loops nativeDrawFrame (after creating the
 * surface on it), the other sends touches, the back key, pause and resume meanwhile. The game
 * gets every event, in order, and the trace stays whole.
 */
public final class ThreadsTest {
    private static final int WIDTH = 640, HEIGHT = 960;
    /** Rounds of input, and how far input may run ahead of the frames (as a finger would). */
    private static final int ROUNDS = 2000, ROUNDS_PER_FRAME = 3;
    private static final int BACK_EVERY = 7, PAUSE_EVERY = 25;

    public static void main(String[] args) throws IOException, InterruptedException {
        final TestRun run = new TestRun();
        final Path work = Path.of(args[0]);
        final Path trace = work.resolve("threads.trace");
        final Path data = Files.createDirectories(work.resolve("data"));
        NativeProbe.load();
        run.check(GameView.nativeSetUp(NativeProbe.headlessOptions(trace, data)), "options taken");
        GameView.nativeStart();

        final AtomicBoolean inputDone = new AtomicBoolean();
        final AtomicInteger frames = new AtomicInteger();
        final CountDownLatch launched = new CountDownLatch(1);
        final Thread drawing = new Thread(() -> {
            GameView.nativeSurfaceCreated(WIDTH, HEIGHT);
            GameView.nativeSurfaceChanged(WIDTH, HEIGHT);
            NativeProbe.logInput();
            launched.countDown();
            while (!inputDone.get()) {
                GameView.nativeDrawFrame();
                frames.incrementAndGet();
            }
            GameView.nativeDrawFrame(); // what came last
        }, "GLThread");
        drawing.start();
        launched.await();

        int downs = 0, backs = 0, pauses = 0;
        // The corner is outside every button and dialog: the game never ends on these.
        for (int i = 0; i < ROUNDS; ++i) {
            while (frames.get() < i / ROUNDS_PER_FRAME) Thread.yield();
            GameView.nativeTouchDown(0, 10, 10);
            GameView.nativeTouchMove(0, 12, 14);
            GameView.nativeTouchUp(0, 12, 14);
            ++downs;
            if (i % BACK_EVERY == 0) {
                GameView.nativeBackKey();
                ++backs;
            }
            if (i % PAUSE_EVERY == 0) {
                GameView.nativePause();
                GameView.nativeResume();
                ++pauses;
            }
            GameView.nativeIsEnded();
        }
        inputDone.set(true);
        drawing.join();
        final boolean ended = GameView.nativeIsEnded();
        GameView.nativeFinish();

        final List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        final int sentDowns = downs, sentBacks = backs;
        run.test("every event from the other thread reaches the game, in order", () -> {
            run.check(!ended, "the game ended");
            run.check(frames.get() > 0, "no frame drawn");
            run.equal(List.of(), lines.stream().filter(l -> l.contains("cannot")).toList(),
                "assets the game could not read from the archive");
            run.equal(
                (long) sentDowns, count(lines, "input: began 0 at 10.0, 950.0"), "touches began");
            run.equal(
                (long) sentDowns, count(lines, "input: ended 0 at 12.0, 946.0"), "touches ended");
            run.equal((long) sentBacks, count(lines, "input: key 6 released"), "back keys");
            String expected = "began";
            for (String line : lines) {
                if (!line.contains("input: ") || line.contains("input: key")) continue;
                final String phase = line.replaceAll(".*input: (\\w+) .*", "$1");
                run.check(
                    phase.equals(expected), "got " + phase + " where " + expected + " was due");
                if (!phase.equals(expected)) break;
                expected = phase.equals("began") ? "moved"
                    : phase.equals("moved")      ? "ended"
                                                 : "began";
            }
        });
        run.test("the trace is one whole JSON object a line, the end last", () -> {
            for (String line : lines) {
                final boolean whole = line.startsWith("{\"t\":") && line.endsWith("}")
                    && line.indexOf("{\"t\":", 1) < 0;
                run.check(whole, "torn line: " + line);
                if (!whole) break;
            }
            run.check(lines.get(lines.size() - 1).contains("\"ev\":\"end\""), "no end line");
        });
        System.out.println("frames " + frames.get() + ", touches " + downs + ", back keys " + backs
            + ", pauses " + pauses);
        run.exit();
    }

    private static long count(List<String> lines, String text) {
        return lines.stream().filter(l -> l.contains("\"text\":\"" + text + "\"")).count();
    }
}
