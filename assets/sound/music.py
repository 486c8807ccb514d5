"""The two background loops: a calm home tune and a bouncier kitchen tune, both in C major.

Rendered into a ring buffer of exactly the loop's length, so note tails that run past the end
sound at the start and the loop has no seam."""
from synth import add, noise, note_freq as nf, tone

# Chords per bar (MIDI roots of triads) and a melody per bar (MIDI note, beats; 0 = rest).
PIECES = {
    "homeBg": {
        "bpm": 96, "beats": 4,
        "chords": ["C", "Am", "F", "G"] * 2 + ["F", "G", "Em", "Am", "F", "G", "C", "C"],
        "melody": [
            [(72, 1), (76, 1), (79, 2)], [(81, 1), (79, 1), (76, 2)], [(77, 1), (76, 1), (74, 2)], [(74, 2), (79, 2)],
            [(72, 1), (76, 1), (79, 1.5), (81, 0.5)], [(79, 2), (76, 2)], [(77, 1), (74, 1), (72, 1), (74, 1)],
            [(76, 4)], [(77, 1), (81, 1), (84, 2)], [(83, 1), (81, 1), (79, 2)], [(79, 1), (76, 1), (71, 2)],
            [(72, 2), (76, 2)], [(77, 1), (76, 1), (74, 1), (72, 1)], [(74, 2), (71, 2)], [(72, 4)], [(0, 4)]],
    },
    "gameBg": {
        "bpm": 112, "beats": 4,
        "chords": ["C", "F", "G", "C", "Am", "F", "G", "G", "C", "F", "G", "C"],
        "melody": [
            [(76, 0.5), (76, 0.5), (79, 1), (76, 1), (72, 1)], [(77, 1), (81, 1), (77, 2)],
            [(74, 0.5), (76, 0.5), (77, 1), (79, 2)], [(76, 1), (72, 1), (72, 2)],
            [(81, 0.5), (79, 0.5), (76, 1), (72, 2)], [(77, 1), (76, 1), (74, 2)], [(71, 1), (74, 1), (79, 2)],
            [(77, 1), (76, 1), (74, 2)], [(76, 0.5), (79, 0.5), (84, 1), (79, 2)], [(81, 1), (77, 1), (72, 2)],
            [(74, 1), (76, 0.5), (77, 0.5), (79, 2)], [(72, 4)]],
    },
}
CHORDS = {"C": (60, 64, 67), "Am": (57, 60, 64), "F": (53, 57, 60), "G": (55, 59, 62), "Em": (52, 55, 59)}
MELODY_GAIN, PAD_GAIN, BASS_GAIN, PLUCK_GAIN = 0.32, 0.07, 0.22, 0.08
SECOND_GAIN, KICK_GAIN, TICK_GAIN = 0.13, 0.3, 0.045
# The second voice answers the melody with chord tones an octave under it: beats it starts on.
SECOND_BEATS = {"homeBg": (1, 3), "gameBg": (0.5, 2, 3.5)}


def render(name):
    p = PIECES[name]
    beat = 60.0 / p["bpm"]
    bar = beat * p["beats"]
    length = bar * len(p["chords"])
    from synth import RATE
    out = [0.0] * int(length * RATE)
    for b, chord in enumerate(p["chords"]):
        t0 = b * bar
        for m in CHORDS[chord]:   # soft pad, the whole bar
            add(out, [v * PAD_GAIN for v in tone(nf(m), bar + 0.4, "triangle", attack=0.3, release=0.6)], t0, True)
        root = CHORDS[chord][0] - 24
        for k in range(p["beats"]):   # bass on 1 and 3, light pluck of the chord on every beat
            if k % 2 == 0:
                add(out, [v * BASS_GAIN for v in tone(nf(root + (7 if k == 2 else 0)), beat * 1.6, attack=0.01,
                                                      decay=2.5)], t0 + k * beat, True)
            add(out, [v * PLUCK_GAIN for v in tone(nf(CHORDS[chord][k % 3] + 12), beat * 0.6, attack=0.005,
                                                   decay=8)], t0 + k * beat + beat / 2, True)
        # A second voice, soft and round, and a light rhythm: a padded kick on one, a brush tick
        # on the off-beats.
        for i, at in enumerate(SECOND_BEATS[name]):
            m = CHORDS[chord][(b + i) % 3] + 12
            add(out, [v * SECOND_GAIN for v in tone(nf(m), beat * 0.9, "triangle", attack=0.03, release=0.3)],
                t0 + at * beat, True)
        for k in range(p["beats"]):
            if k == 0:
                add(out, [v * KICK_GAIN for v in tone(95, 0.18, freq_end=50, attack=0.004, release=0.12)],
                    t0, True)
            add(out, [v * TICK_GAIN * (1.0 if k % 2 else 0.7) for v in noise(0.05, 3000, 0.002, 0.04, seed=b * 8 + k,
                                                                               highpass=900)],
                t0 + k * beat + beat / 2, True)
        t = t0
        for m, beats in p["melody"][b]:
            if m:
                add(out, [v * MELODY_GAIN for v in tone(nf(m), beats * beat + 0.5, attack=0.01, decay=2.2,
                                                        harmonics=((2, 0.25), (3, 0.08)))], t, True)
            t += beats * beat
    return out
