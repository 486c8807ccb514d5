package org.yolkfield.test;

import java.util.List;
import java.util.stream.Collectors;

/** What the tests read from a trace's lines. */
final class TraceLines {
    private TraceLines() {}

    /** The texts of the log lines that start with `prefix`, in order. */
    static List<String> logged(List<String> lines, String prefix) {
        return lines.stream()
            .filter(l -> l.contains("\"ev\":\"log\""))
            .map(l -> l.replaceAll(".*\"text\":\"(.*)\".*", "$1"))
            .filter(text -> text.startsWith(prefix))
            .collect(Collectors.toList());
    }

    /** The names of the screens the game showed, in order. */
    static List<String> scenes(List<String> lines) {
        return lines.stream()
            .filter(l -> l.contains("\"ev\":\"scene\""))
            .map(l -> l.replaceAll(".*\"name\":\"([^\"]*)\".*", "$1"))
            .collect(Collectors.toList());
    }
}
