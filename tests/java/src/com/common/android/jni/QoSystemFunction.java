package com.common.android.jni;

import java.util.ArrayList;
import java.util.List;

/** The Java system-function object: writes down each request and answers the queries. */
public class QoSystemFunction {
    public final List<String> calls = new ArrayList<>();
    public boolean tablet;
    public float density = 1;
    public boolean network;
    public String sdCardPath;

    public native void nativeInit();
    public native void nativeDestroy();

    public void sendMailByIntent(String subject, String body) {
        calls.add("sendMailByIntent " + subject + " | " + body);
    }

    public void popAlertDialog(String text) { calls.add("popAlertDialog " + text); }

    /** A toast of "boom" throws, as a broken Java side might. */
    public void makeToast(String text) {
        calls.add("makeToast " + text);
        if (text.equals("boom")) throw new IllegalStateException("no toast today");
    }

    public void showMoreGame() { calls.add("showMoreGame"); }

    public void go2MarketDetail(String text) { calls.add("go2MarketDetail " + text); }

    public void rating() { calls.add("rating"); }

    public void contactUs() { calls.add("contactUs"); }

    public void sendEmailAndAssetPic(String subject, String body, String picture) {
        calls.add("sendEmailAndAssetPic " + subject + " | " + body + " | " + picture);
    }

    public void sendEmailAndFilePic(String subject, String body, String picture) {
        calls.add("sendEmailAndFilePic " + subject + " | " + body + " | " + picture);
    }

    public String getSdCardPath() {
        calls.add("getSdCardPath");
        return sdCardPath;
    }

    public boolean checkNetworkAvailable() {
        calls.add("checkNetworkAvailable");
        return network;
    }

    public boolean isTabletAvailable() {
        calls.add("isTabletAvailable");
        if (density < 0) throw new IllegalStateException("no display metrics");
        return tablet;
    }

    public float densityScale() {
        calls.add("densityScale");
        return density;
    }

    public void newsBlast() { calls.add("newsBlast"); }
}
