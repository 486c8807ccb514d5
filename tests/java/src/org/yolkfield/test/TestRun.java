package org.yolkfield.test;

import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/** A small test runner: named cases, checks that say what differed, an exit status. */
final class TestRun {
    private int failures;
    private String current = "";

    void test(String name, Runnable body) {
        current = name;
        final int before = failures;
        try {
            body.run();
        } catch (Throwable t) {
            fail("threw " + t);
            t.printStackTrace(System.out);
        }
        System.out.println((failures == before ? "ok   " : "FAIL ") + name);
    }

    void equal(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual))
            fail(what + ": expected <" + expected + "> but got <" + actual + ">");
    }

    void lines(List<String> expected, String[] actual, String what) {
        equal(expected, Arrays.asList(actual), what);
    }

    void check(boolean condition, String what) {
        if (!condition) fail(what);
    }

    void fail(String message) {
        ++failures;
        System.out.println("  " + current + ": " + message);
    }

    /** Ends the JVM: 0 when every check held. */
    void exit() {
        System.out.println(failures == 0 ? "all passed" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
