package org.yolkfield.test;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import org.yolkfield.GameView;

/**
 * What a phone's view does to the game's surface and queue: the surface grows when the system
 * bars hide and turns; a stalled drawing thread lets input pile up past the queue's bound
 * across a pause; a pointer id at the end of its range.
 */
public final class SurfaceAndQueueTest {
    private static final double FRAME = 1.0 / 60;
    /** Back keys while paused: one more than the queue keeps. */
    private static final int FLOOD = 10_001;

    public static void main(String[] args) throws IOException {
        final TestRun run = new TestRun();
        final Path work = WorkFolder.fresh(Path.of(args[0]));
        final Path trace = work.resolve("surface.trace");
        NativeProbe.load();
        final Path data = Files.createDirectories(work.resolve("data"));
        run.check(GameView.nativeSetUp(NativeProbe.headlessOptions(trace, data)), "options taken");
        GameView.nativeStart();
        GameView.nativeSurfaceCreated(1080, 2160);
        GameView.nativeSurfaceChanged(1080, 2160);
        NativeProbe.logInput();
        int frames = 1 + draw(5);

        // Each case: a new surface size, then a tap on the pixel where a design point is
        // drawn (1.6875 pixels a unit on both, the design area centred).
        final Object[][] sizes = {
            {1080, 2280, 540f, 2280 - 900 * 1.6875f, "320.0, 900.0"},  // system bars hidden
            {2160, 1080, 1080f, 540f, "960.0, 480.0"},                  // turned
        };
        for (Object[] size : sizes) {
            final int width = (Integer) size[0], height = (Integer) size[1];
            GameView.nativeSurfaceChanged(width, height);
            frames += draw(1);
            GameView.nativeTouchDown(0, (Float) size[2], (Float) size[3]);
            frames += draw(1);
            GameView.nativeTouchUp(0, (Float) size[2], (Float) size[3]);
            frames += draw(1);
            final float[] viewport = NativeProbe.viewport();
            run.test("a surface of " + width + " x " + height + " is drawn and touched whole", () -> {
                run.equal(Arrays.toString(new float[] {0, 0, width, height}),
                    Arrays.toString(viewport), "viewport");
            });
        }

        GameView.nativePause();
        for (int i = 0; i < FLOOD; ++i) GameView.nativeBackKey();
        GameView.nativeResume();
        GameView.nativeTouchDown(Integer.MAX_VALUE, 540, 540);
        GameView.nativeTouchUp(Integer.MAX_VALUE, 540, 540);
        frames += draw(30);
        final int running = frames;
        GameView.nativeFinish();

        final List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        run.test("touches arrive where the new surface shows them", () -> {
            run.equal(List.of("input: began 0 at " + sizes[0][4], "input: ended 0 at " + sizes[0][4],
                          "input: began 0 at " + sizes[1][4], "input: ended 0 at " + sizes[1][4]),
                TraceLines.logged(lines, "input: ").stream()
                    .filter(l -> !l.startsWith("input: key"))
                    .toList(),
                "touches");
        });
        run.test("a full queue drops input, never the resume", () -> {
            run.equal(1L, lines.stream().filter(l -> l.contains("later events are dropped")).count(),
                "overflow lines");
            final String end = lines.get(lines.size() - 1);
            final double t = Double.parseDouble(end.replaceAll(".*\"t\":([0-9.]+).*", "$1"));
            run.check(Math.abs(t - running * FRAME) < 0.002,
                "game time " + t + " after " + running + " frames: the resume was lost");
        });
        run.test("a pointer id past the fingers followed is ignored, in one line", () -> {
            run.equal(1L,
                lines.stream().filter(l -> l.contains("pointers 0 to 9 are followed")).count(),
                "pointer lines");
        });
        run.exit();
    }

    private static int draw(int count) {
        for (int i = 0; i < count; ++i) GameView.nativeDrawFrame();
        return count;
    }
}
