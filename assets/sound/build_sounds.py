"""`build_sounds.py effects|homeBg|gameBg SOUND_DIR WORK_DIR`: synthesise, level, encode with lame.

Every effect is brought to one loudness and the music a few LU under it, so no sound jumps out
or gets lost; a soft limiter keeps peaks under the ceiling while levelling. The encoded file is
decoded again and checked, since MP3 encoding can raise peaks a little."""
import math
import os
import subprocess
import sys
import wave
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from loudness import integrated  # noqa: E402
from synth import RATE, limit, write_wav  # noqa: E402

EFFECT_LUFS = -16.0
MUSIC_LUFS = -20.0
CEILING_DB = -4.0         # peak before encoding
ENCODED_MAX_DB = -3.2     # peak after decoding the MP3, a little under the -3 dBFS promise


def db(g):
    return 10 ** (g / 20)


def level(x, target, ceiling):
    """Gain towards the target loudness, limiting peaks, a few rounds since limiting lowers it."""
    for _ in range(8):
        gain = db(target - integrated(x, RATE))
        x = limit([v * gain for v in x], db(ceiling))
        if abs(integrated(x, RATE) - target) < 0.1:
            break
    return x


def decoded_peak(mp3, wav):
    subprocess.run(["lame", "--quiet", "--decode", mp3, wav], check=True)
    with wave.open(wav, "rb") as w:
        data = w.readframes(w.getnframes())
    peak = max(abs(int.from_bytes(data[i:i + 2], "little", signed=True)) for i in range(0, len(data), 2))
    return peak / 32768


def build(name, samples, sound_dir, work_dir, bitrate, target):
    base = os.path.join(work_dir, "wav", name[:-4])
    mp3 = os.path.join(sound_dir, name)
    ceiling = CEILING_DB
    for _ in range(4):
        x = level(samples, target, ceiling)
        write_wav(base + ".wav", x)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), base + ".wav", mp3], check=True)
        peak = decoded_peak(mp3, base + ".check.wav")
        if peak <= db(ENCODED_MAX_DB):
            break
        ceiling -= 20 * math.log10(peak) - ENCODED_MAX_DB + 0.3   # the encoder's overshoot, and a little more
    return "%-26s %6.1f LUFS  peak %5.1f dBFS\n" % (name, integrated(x, RATE), 20 * math.log10(peak))


def main():
    what, sound_dir, work_dir = sys.argv[1:4]
    os.makedirs(sound_dir, exist_ok=True)
    os.makedirs(os.path.join(work_dir, "wav"), exist_ok=True)
    if what == "effects":
        from effects import EFFECTS
        # Recipes are pure Python; processes would be faster, but threads keep lame calls overlapping.
        with ThreadPoolExecutor(max_workers=4) as pool:
            jobs = [pool.submit(build, n, recipe(), sound_dir, work_dir, 96, EFFECT_LUFS) for n, recipe in EFFECTS.items()]
            report = "".join(j.result() for j in jobs)
    else:
        from music import render
        # Soft mono loops for a phone's speaker: 64 kbps keeps them clean at half the download.
        report = build(what + ".mp3", render(what), sound_dir, work_dir, 64, MUSIC_LUFS)
    with open(os.path.join(work_dir, what + ".stamp"), "w") as f:
        f.write(report)


if __name__ == "__main__":
    main()
