package com.tarvolin.gameengine;

// A platform class from an older platform layer: it has none of the bridge's methods but one
// taken under another descriptor, and no natives. Every call must fall back to the defaults.
public class BareCommonFunction {
    public static int called = 0;

    public static String getPackageName(int unused) { called++; return "wrong"; }
}
