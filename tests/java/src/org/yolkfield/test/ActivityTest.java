package org.yolkfield.test;

import com.common.android.jni.AdsBridge;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import org.yolkfield.GameView;

/**
 * The activity's native side on a real JVM with the offscreen GL context: the view sets up,
 * creates its surface, draws frames, passes a tap, a second finger, the back key, a pause and
 * a resume; the trace shows what the game got.
 */
public final class ActivityTest {
    private static final int WIDTH = 640, HEIGHT = 960;
    private static final double FRAME = 1.0 / 60;

    public static void main(String[] args) throws IOException {
        final TestRun run = new TestRun();
        final Path work = Path.of(args[0]);
        final Path trace = work.resolve("activity.trace");
        final Path data = WorkFolder.fresh(work.resolve("data"));
        NativeProbe.load();

        run.check(!GameView.nativeSetUp(new String[] {"--frame", "wide"}), "a bad option refused");
        run.check(GameView.nativeSetUp(NativeProbe.headlessOptions(trace, data)), "options taken");
        GameView.nativeDrawFrame();  // before the surface: nothing happens
        GameView.nativeStart();
        GameView.nativeStart();  // once for the process
        GameView.nativeSurfaceCreated(WIDTH, HEIGHT);
        GameView.nativeSurfaceChanged(WIDTH, HEIGHT);
        final int bannersAtLaunch = AdsBridge.calls.size();
        NativeProbe.logInput();
        int frames = 1;  // the launch draws the first frame
        frames += draw(30);

        GameView.nativeTouchDown(0, 320, 240);
        frames += draw(1);
        GameView.nativeTouchDown(1, 64, 96);
        GameView.nativeTouchMove(1, 0, 0);
        GameView.nativeTouchCancel(1, 0, 0);
        GameView.nativeTouchUp(0, 320, 240);
        frames += draw(1);
        GameView.nativeBackKey();
        frames += draw(5);

        final int framesBeforePause = frames;
        final int bannersBeforePause = AdsBridge.calls.size();
        GameView.nativePause();
        draw(60);  // drawn, but the game's clock stands still
        final int bannersInPause = AdsBridge.calls.size() - bannersBeforePause;
        GameView.nativeResume();
        frames += draw(30);
        final int bannersAfterResume = AdsBridge.calls.size() - bannersBeforePause;
        final int running = frames;
        final boolean ended = GameView.nativeIsEnded();
        GameView.nativeFinish();

        final List<String> lines = Files.readAllLines(trace, StandardCharsets.UTF_8);
        run.test("the start hook's line comes first, under \"main\"", () -> {
            run.check(!lines.isEmpty() && lines.get(0).contains("\"ev\":\"platformLog\"")
                          && lines.get(0).contains("\"tag\":\"main\"")
                          && lines.get(0).contains("\"priority\":3"),
                      "first line: " + (lines.isEmpty() ? "none" : lines.get(0)));
            run.equal(1L, lines.stream().filter(l -> l.contains("\"tag\":\"main\"")).count(),
                      "start hook lines");
        });
        run.test("the game launches on the surface with the home screen", () -> {
            run.check(lines.stream().anyMatch(l -> l.contains("\"ev\":\"scene\"")
                                                   && l.contains("\"name\":\"HomeScene\"")),
                      "no HomeScene line");
            run.check(!ended, "the game ended by itself");
        });
        run.test("the banner is asked for at launch and then five times a second", () -> {
            run.check(AdsBridge.calls.stream().allMatch("showBanner"::equals),
                      "calls: " + AdsBridge.calls);
            run.equal(1, bannersAtLaunch, "banner calls at launch");
            // The launch's call, then a check every 12 frames (0.2 s) after the launch's frame.
            run.equal(1 + (framesBeforePause - 1) / 12, bannersBeforePause,
                      "banner calls before the pause");
            run.equal(0, bannersInPause, "banner calls while paused");
            run.check(bannersAfterResume >= 2, "banner calls after resuming: " + bannersAfterResume);
        });
        run.test("touches arrive by finger in world coordinates, and the back key", () -> {
            run.equal(List.of("input: began 0 at 320.0, 720.0", "input: began 1 at 64.0, 864.0",
                              "input: moved 1 at 0.0, 960.0", "input: cancelled 1 at 0.0, 960.0",
                              "input: ended 0 at 320.0, 720.0", "input: key 6 released"),
                      TraceLines.logged(lines, "input: "), "input");
        });
        run.test("pausing stops the game's clock, resuming restarts it", () -> {
            final String end = lines.get(lines.size() - 1);
            run.check(end.contains("\"ev\":\"end\""), "last line: " + end);
            final double t = Double.parseDouble(end.replaceAll(".*\"t\":([0-9.]+).*", "$1"));
            run.check(Math.abs(t - running * FRAME) < 0.002,
                      "game time " + t + " after " + running + " running frames");
        });
        run.exit();
    }

    private static int draw(int count) {
        for (int i = 0; i < count; ++i) GameView.nativeDrawFrame();
        return count;
    }
}
