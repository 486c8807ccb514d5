package org.yolkfield.launcher;

import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.Arrays;

/**
 * Runs a test's main with the app's classes (the jars of -Dyolkfield.classpath) in a class
 * loader of their own, as a device loads an app: the system class loader does not know them,
 * so a class lookup on a thread that native code attached fails as it does there.
 */
public final class AppLoader {
    private AppLoader() {}

    public static void main(String[] args) throws Exception {
        final String[] jars = System.getProperty("yolkfield.classpath").split(File.pathSeparator);
        final URL[] urls = new URL[jars.length];
        for (int i = 0; i < jars.length; ++i) urls[i] = new File(jars[i]).toURI().toURL();
        final ClassLoader app =
            new URLClassLoader("app", urls, ClassLoader.getPlatformClassLoader());
        Thread.currentThread().setContextClassLoader(app);
        final Method main = Class.forName(args[0], true, app).getMethod("main", String[].class);
        main.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
    }
}
