package org.yolkfield.test;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import javax.imageio.ImageIO;
import org.yolkfield.GameView;

/**
 * A pause as a device has it: the view's surface and its GL context go, and a new surface with
 * a new context comes on the way back, its first frames drawn before the resume arrives;
 * touches may come in between. Played through the view to the eating screen (the dish
 * captured into a render target and bitten), the screen must look the same on the new
 * surface, while still paused and after the resume, and the touches of the pause must not
 * reach the game.
 */
public final class NewSurfaceTest {
    private static final int WIDTH = 640, HEIGHT = 960;
    /** The demo round's shot of the half-eaten dish: the round is played up to it. */
    private static final String STILL_MOMENT = "shot eat-02-half.png";
    /** A channel may differ by this much (rounding), and this share of pixels may differ more. */
    private static final int CHANNEL_SLACK = 2;
    private static final double PIXEL_SLACK = 0.001;
    /** Frames for a bite's crumbs to fall, and for the eaten share to be measured once. */
    private static final int CRUMBS_FALLING = 150;
    /** Frames within which the eating screen measures the eaten share again (every 2 s). */
    private static final int SHARE_MEASURED = 150;
    /** The eating screen's home button, in surface pixels from the top-left. */
    private static final float HOME_X = 574, HOME_Y = HEIGHT - 166;

    public static void main(String[] args) throws IOException {
        final TestRun run = new TestRun();
        final Path work = WorkFolder.fresh(Path.of(args[0]));  // no pictures of an earlier run
        final Path trace = work.resolve("surface.trace");
        final Path data = Files.createDirectories(work.resolve("data"));
        NativeProbe.load();
        run.check(GameView.nativeSetUp(NativeProbe.headlessOptions(trace, data)), "options taken");
        GameView.nativeStart();
        GameView.nativeSurfaceCreated(WIDTH, HEIGHT);
        GameView.nativeSurfaceChanged(WIDTH, HEIGHT);

        final List<String> steps = List.of(NativeProbe.scriptSteps(args[1]));
        final int stop = steps.indexOf(STILL_MOMENT);
        run.check(stop > 0, "the demo round has no \"" + STILL_MOMENT + "\": " + steps.get(0));
        for (String step : steps.subList(0, Math.max(stop, 0))) play(step);

        NativeProbe.logInput();
        NativeProbe.drawEveryFrame();
        NativeProbe.captureLog();
        GameView.nativeTouchDown(0, 10, 10);  // on the wall: crumbs fall, then nothing moves
        draw(CRUMBS_FALLING);
        final byte[] before = NativeProbe.readScreen();
        draw(1);
        final byte[] still = NativeProbe.readScreen();
        final List<String> logBefore = List.of(NativeProbe.takeLog());

        final int generation = NativeProbe.glGeneration();
        final int warningsBefore = NativeProbe.warnings();
        GameView.nativePause();
        draw(1);  // the frame the drawing thread was in when the pause came
        // While paused: the finger lifts and a tap lands on the home button.
        GameView.nativeTouchUp(0, 10, 10);
        GameView.nativeTouchDown(1, HOME_X, HOME_Y);
        GameView.nativeTouchUp(1, HOME_X, HOME_Y);
        // No call tells the native side that the old surface went: the new one says so.
        GameView.nativeSurfaceCreated(WIDTH, HEIGHT);
        NativeProbe.paintScreen();
        GameView.nativeSurfaceChanged(WIDTH, HEIGHT);
        final boolean newContext = NativeProbe.glGeneration() != generation;
        draw(1);
        final byte[] paused = NativeProbe.readScreen();
        GameView.nativeResume();
        draw(1);
        final byte[] resumed = NativeProbe.readScreen();
        draw(SHARE_MEASURED);
        final byte[] later = NativeProbe.readScreen();
        final List<String> logAfter = List.of(NativeProbe.takeLog());
        final int warningsAfter = NativeProbe.warnings();
        final boolean ended = GameView.nativeIsEnded();
        GameView.nativeFinish();

        final List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        final List<String> scenes = TraceLines.scenes(lines);
        run.test("the round reaches the eating screen through the view, which stands still", () -> {
            run.check(!ended, "the game ended");
            run.check(scenes.contains("EatLayer"), "screens: " + scenes);
            same(run, work, "still", before, still);
        });
        run.test("the new surface comes with a new GL context, and nothing fails to come back",
            () -> {
                run.check(newContext, "the renderer still counts the old context");
                run.equal(warningsBefore, warningsAfter, "warnings");
            });
        run.test("the new surface shows the screen as it was, before the resume too", () -> {
            same(run, work, "paused", before, paused);
            same(run, work, "resumed", before, resumed);
            same(run, work, "later", before, later);
        });
        run.test("the eaten share, measured through a render target, is the same on the new surface",
            () -> {
                final List<String> first = shares(logBefore), next = shares(logAfter);
                run.check(!first.isEmpty() && !next.isEmpty(),
                    "shares measured: " + first + " before the pause, " + next + " after");
                if (first.isEmpty()) return;
                run.equal(List.of(first.get(first.size() - 1)), next.stream().distinct().toList(),
                    "shares after the pause");
            });
        run.test("touches while paused do not reach the game; a finger lifted then is cancelled",
            () -> {
                run.equal(List.of("log: input: began 0 at 10.0, 950.0"), inputs(logBefore),
                    "input before the pause");
                run.equal(List.of("log: input: cancelled 0 at 10.0, 950.0"), inputs(logAfter),
                    "input after");
                run.equal("EatLayer", scenes.isEmpty() ? "" : scenes.get(scenes.size() - 1),
                    "the last screen");
            });
        run.exit();
    }

    /** One step of the game's own expansion of a script, as the view would send it. */
    private static void play(String step) {
        final String[] words = step.split(" ");
        final int id = words.length > 3 ? Integer.parseInt(words[3]) - 1 : 0;
        final float x = words.length > 2 ? Float.parseFloat(words[1]) : 0;
        final float y = words.length > 2 ? HEIGHT - Float.parseFloat(words[2]) : 0;
        switch (words[0]) {
            case "wait" -> {
                draw(Integer.parseInt(words[1]));
                return;
            }
            case "shot" -> {
                return;  // takes no frame
            }
            case "down" -> GameView.nativeTouchDown(id, x, y);
            case "move" -> GameView.nativeTouchMove(id, x, y);
            case "up" -> GameView.nativeTouchUp(id, x, y);
            case "cancel" -> GameView.nativeTouchCancel(id, x, y);
            case "key" -> GameView.nativeBackKey();
            default -> throw new IllegalArgumentException("no view call for \"" + step + "\"");
        }
        draw(1);
    }

    /** The eating screen logs the eaten share as a bare number. */
    private static List<String> shares(List<String> log) {
        return log.stream().filter(line -> line.matches("log: [0-9.]+")).toList();
    }

    private static List<String> inputs(List<String> log) {
        return log.stream().filter(line -> line.startsWith("log: input: ")).toList();
    }

    private static void draw(int count) {
        for (int i = 0; i < count; ++i) GameView.nativeDrawFrame();
    }

    /**
     * Checks that two screens are the same but for rounding; when not, says how many pixels
     * differ and where, and writes both pictures into `work` to look at.
     */
    private static void same(TestRun run, Path work, String name, byte[] expected, byte[] actual) {
        run.equal(WIDTH * HEIGHT * 4, expected.length, name + ": bytes of the screen before");
        run.equal(WIDTH * HEIGHT * 4, actual.length, name + ": bytes of the screen");
        if (expected.length != actual.length) return;
        int differing = 0, left = WIDTH, top = HEIGHT, right = -1, bottom = -1;
        for (int i = 0; i < actual.length; i += 4) {
            int most = 0;
            for (int c = 0; c < 4; ++c)
                most = Math.max(most, Math.abs((expected[i + c] & 0xff) - (actual[i + c] & 0xff)));
            if (most <= CHANNEL_SLACK) continue;
            ++differing;
            final int x = (i / 4) % WIDTH, y = (i / 4) / WIDTH;
            left = Math.min(left, x);
            right = Math.max(right, x);
            top = Math.min(top, y);
            bottom = Math.max(bottom, y);
        }
        if (differing <= PIXEL_SLACK * WIDTH * HEIGHT) return;
        run.fail(name + ": " + differing + " pixels differ, within (" + left + ", " + top + ") - ("
            + right + ", " + bottom + "); see " + name + "-before.png and " + name + ".png");
        save(expected, work.resolve(name + "-before.png"));
        save(actual, work.resolve(name + ".png"));
    }

    private static void save(byte[] rgba, Path file) {
        final BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_ARGB);
        for (int i = 0; i < WIDTH * HEIGHT; ++i) {
            final int r = rgba[4 * i] & 0xff, g = rgba[4 * i + 1] & 0xff,
                      b = rgba[4 * i + 2] & 0xff, a = rgba[4 * i + 3] & 0xff;
            image.setRGB(i % WIDTH, i / WIDTH, a << 24 | r << 16 | g << 8 | b);
        }
        try {
            ImageIO.write(image, "png", file.toFile());
        } catch (IOException e) {
            System.out.println("  cannot write " + file + ": " + e);
        }
    }
}
