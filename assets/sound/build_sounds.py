"""`build_sounds.py effects|homeBg|gameBg SOUND_DIR WORK_DIR`: synthesise WAVs, encode with lame."""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import normalise, write_wav  # noqa: E402

MUSIC_PEAK = 10 ** (-6 / 20)   # music sits under the effects


def encode(wav, mp3, bitrate):
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(bitrate), wav, mp3], check=True)


def build(name, samples, sound_dir, work_dir, bitrate, peak=None):
    wav = os.path.join(work_dir, "wav", name[:-4] + ".wav")
    write_wav(wav, normalise(samples, peak) if peak else normalise(samples))
    encode(wav, os.path.join(sound_dir, name), bitrate)


def main():
    what, sound_dir, work_dir = sys.argv[1:4]
    os.makedirs(sound_dir, exist_ok=True)
    os.makedirs(os.path.join(work_dir, "wav"), exist_ok=True)
    if what == "effects":
        from effects import EFFECTS
        # Recipes are pure Python; processes would be faster, but threads keep lame calls overlapping.
        with ThreadPoolExecutor(max_workers=4) as pool:
            jobs = [pool.submit(build, n, recipe(), sound_dir, work_dir, 96) for n, recipe in EFFECTS.items()]
            for j in jobs:
                j.result()
    else:
        from music import render
        build(what + ".mp3", render(what), sound_dir, work_dir, 128, MUSIC_PEAK)
    open(os.path.join(work_dir, what + ".stamp"), "w").close()


if __name__ == "__main__":
    main()
