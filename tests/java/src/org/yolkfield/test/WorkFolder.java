package org.yolkfield.test;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;

/** A test's folder of files, emptied first: each run starts as a first launch. */
final class WorkFolder {
    private WorkFolder() {}

    static Path fresh(Path folder) throws IOException {
        if (Files.exists(folder)) {
            try (var paths = Files.walk(folder)) {
                for (Path path : paths.sorted(Comparator.reverseOrder()).toArray(Path[]::new))
                    Files.delete(path);
            }
        }
        return Files.createDirectories(folder);
    }
}
