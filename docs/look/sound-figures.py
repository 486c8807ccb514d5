#!/usr/bin/python3
"""sound-figures.py BEFORE_RES AFTER_RES

Prints, for the look review's sounds, figures of both builds' Resources folders side by side:
the fire loop's sizzle, the drink loop's longest gap, the button clicks' pitch and length and
the bite's length and low end. The sounds are decoded with lame, as the asset build checks them."""
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.dont_write_bytecode = True  # nothing left in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../assets/sound"))
from loudness import SILENT, integrated, trimmed  # noqa: E402  (the asset build's own measures)

SOUNDING_DBFS = round(20 * math.log10(SILENT))
SILENT_DBFS = -50     # a loop's gap: where its level stays under this
GAP_WINDOW_SEC = 0.010
SIZZLE_HZ = 2000
LOW_HZ = 200
BODY_HZ = 1000   # what a phone's small speaker still gives of a bite's chomp: LOW_HZ up to this
PHONE_LOW_HZ = 300   # a phone's small speaker plays nothing under this


def decode(mp3):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        subprocess.run(["lame", "--quiet", "--decode", mp3, wav], check=True)
        with wave.open(wav) as w:
            rate, channels = w.getframerate(), w.getnchannels()
            x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768
    return x.reshape(-1, channels).mean(axis=1), rate


def power_spectrum(x, rate):
    return np.fft.rfftfreq(len(x), 1 / rate), np.abs(np.fft.rfft(x * np.hanning(len(x)))) ** 2


def band_share(x, rate, low, high):
    """The share of the energy between low and high Hz."""
    f, p = power_spectrum(x, rate)
    return p[(f >= low) & (f < high)].sum() / p.sum()


def phone_loss_lu(x, rate):
    """How much quieter the sound is where nothing under PHONE_LOW_HZ is heard."""
    x = trimmed(x)
    spectrum = np.fft.rfft(x)
    spectrum[np.fft.rfftfreq(len(x), 1 / rate) < PHONE_LOW_HZ] = 0
    return integrated(list(x), rate) - integrated(list(np.fft.irfft(spectrum, len(x))), rate)


def peak_hz(x, rate):
    f, p = power_spectrum(x, rate)
    return f[np.argmax(p)]


def longest_gap_sec(x, rate):
    """The longest run of GAP_WINDOW_SEC windows whose RMS stays under SILENT_DBFS, the loop's
    end joined to its start (it plays round and round)."""
    n = int(GAP_WINDOW_SEC * rate)
    windows = x[:len(x) // n * n].reshape(-1, n)
    quiet = np.sqrt((windows ** 2).mean(axis=1)) < 10 ** (SILENT_DBFS / 20)
    if quiet.all():
        return len(quiet) * GAP_WINDOW_SEC
    doubled = np.concatenate([quiet, quiet])
    best = run = 0
    for q in doubled:
        run = run + 1 if q else 0
        best = max(best, run)
    return best * GAP_WINDOW_SEC


# (sound, what is measured, figure of its decoded samples and rate, unit)
FIGURES = [
    ("fire.mp3", "energy above %d Hz (the sizzle)" % SIZZLE_HZ,
     lambda x, r: 100 * band_share(trimmed(x), r, SIZZLE_HZ, r), "%"),
    ("drink.mp3", "longest gap under %d dBFS, looped" % SILENT_DBFS,
     lambda x, r: 1000 * longest_gap_sec(x, r), "ms"),
    ("drink.mp3", "length as decoded", lambda x, r: 1000 * len(x) / r, "ms"),
    ("all button_sound.mp3", "peak frequency", lambda x, r: peak_hz(trimmed(x), r), "Hz"),
    ("all button_sound.mp3", "length over %d dBFS" % SOUNDING_DBFS,
     lambda x, r: 1000 * len(trimmed(x)) / r, "ms"),
    ("button_sound.mp3", "peak frequency", lambda x, r: peak_hz(trimmed(x), r), "Hz"),
    ("button_sound.mp3", "length over %d dBFS" % SOUNDING_DBFS,
     lambda x, r: 1000 * len(trimmed(x)) / r, "ms"),
    ("eating.mp3", "length over %d dBFS" % SOUNDING_DBFS,
     lambda x, r: 1000 * len(trimmed(x)) / r, "ms"),
    ("eating.mp3", "energy below %d Hz" % LOW_HZ,
     lambda x, r: 100 * band_share(trimmed(x), r, 0, LOW_HZ), "%"),
    ("eating.mp3", "energy %d to %d Hz" % (LOW_HZ, BODY_HZ),
     lambda x, r: 100 * band_share(trimmed(x), r, LOW_HZ, BODY_HZ), "%"),
    ("stir.mp3", "length over %d dBFS" % SOUNDING_DBFS, lambda x, r: 1000 * len(trimmed(x)) / r, "ms"),
] + [(name, "lost without what is under %d Hz" % PHONE_LOW_HZ, phone_loss_lu, "LU")
     for name in ("pour oil.mp3", "drink.mp3", "eating.mp3", "egg.mp3")]


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[0])
    decoded = {}
    print("%-22s %-40s %10s %10s" % ("sound", "figure", "before", "after"))
    for name, what, figure, unit in FIGURES:
        values = []
        for res in argv[1:3]:
            path = os.path.join(res, "sound", name)
            if path not in decoded:
                decoded[path] = decode(path)
            values.append("%.1f %s" % (figure(*decoded[path]), unit))
        print("%-22s %-40s %10s %10s" % (name, what, *values))


if __name__ == "__main__":
    main(sys.argv)
