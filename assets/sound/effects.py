"""Every sound effect the game plays, as a recipe of synth parts (file name: recipe)."""
import math

from synth import RATE, add, crackle, loopable, noise, note_freq as nf, scale, seq, tone


def chime(notes, step=0.07, dur=0.35):
    """Bright bell arpeggio: sparkles, stars, success."""
    out = []
    for i, m in enumerate(notes):
        add(out, tone(nf(m), dur, attack=0.004, decay=7, harmonics=((2, 0.3), (3, 0.1))), i * step)
    return out


def pop(f0=700, f1=300, dur=0.09):
    return tone(f0, dur, freq_end=f1, attack=0.003, release=0.06)


def click(f=900):
    """A gentle click, like a soft plastic key: a short muffled tick on a quick low knock."""
    tick = scale_noise(0.012, 2200, 0.8, 7, 300, release=0.008, poles=2)
    knock = tone(f, 0.08, freq_end=f * 0.7, attack=0.001, release=0.06, decay=45, harmonics=((2, 0.2),))
    return add(scale(knock, 0.6), tick)


def scale_noise(dur, cutoff, g, seed=1, highpass=0, release=None, poles=1):
    return [v * g for v in noise(dur, cutoff, seed=seed, highpass=highpass, release=release, poles=poles)]


def steady(dur, cutoff, g, seed, highpass=0):
    """Noise that keeps its level from start to end, for loops."""
    return scale_noise(dur, cutoff, g, seed, highpass, release=0.001, poles=2)


def bubble(f0, dur=0.07, g=0.5):
    """The ping of a bubble: a short rising note high enough for a phone's small speaker."""
    return scale(tone(f0, dur, freq_end=f0 * 1.7, attack=0.003, release=0.04, decay=25, harmonics=((2, 0.25),)), g)


def crack():
    out = add(scale_noise(0.05, 5000, 1.0, 3, 400), scale_noise(0.04, 3000, 0.8, 4, 300), 0.05)
    # The soft plop of the yolk, its overtones and a wet blip carrying it on a small speaker.
    plop = tone(320, 0.25, freq_end=180, attack=0.005, decay=12, harmonics=((3, 0.4), (5, 0.25), (8, 0.12)))
    return add(add(out, scale(plop, 0.6), 0.12), bubble(1300, 0.06, 0.35), 0.13)


def shake(n=6):
    """Grains rattling in a shaker: soft, rounded bursts with little above 4 kHz."""
    out = []
    for i in range(n):
        burst = add(scale_noise(0.08, 2600, 0.9 - 0.06 * i, i + 10, 500, poles=2), crackle(0.08, 120, 2200, i + 30))
        add(out, burst, i * 0.12)
    return out


def stir():
    """A whisk: six swishes through the egg, each ending on a light clink against the bowl; it
    lasts nearly as long as the gap before the whisking plays it again."""
    out = []
    for i in range(6):
        t = i * 0.38
        swoosh = add(scale_noise(0.34, 900, 0.9, 21 + i, 150, release=0.2, poles=2),
                     scale_noise(0.3, 2200, 0.35, 24 + i, 600, release=0.2), 0.03)
        add(out, swoosh, t)
        f = (2400, 2650, 2500)[i % 3]
        add(out, tone(f, 0.22, attack=0.002, release=0.15, decay=18, harmonics=((2.76, 0.35), (5.4, 0.1))), t + 0.3)
    return out


def glug(n=4, base=220):
    """Oil pouring: glugs whose overtones and bubbles ring between 1 and 4 kHz, where a phone's
    speaker still plays them, over a thin trickle."""
    out = []
    for i in range(n):
        g = tone(base + 40 * (i % 2), 0.12, freq_end=base * 1.8, attack=0.01, release=0.08,
                 harmonics=((3, 0.5), (5, 0.35), (7, 0.2)))
        add(out, scale(g, 0.35), i * 0.16)
        add(out, bubble(1100 + 200 * (i % 2)), i * 0.16 + 0.04)
    return add(out, scale_noise(0.7, 3000, 0.15, 31, 900))


def fire():
    """The lit gas under the empty pan: a soft breathy roar with a little hiss on top, so that it
    carries on a phone, and none of the frying's sizzle (that is the egg's)."""
    roar = steady(2.2, 420, 0.55, 41, 60)
    hiss = steady(2.2, 2400, 0.22, 43, 900)
    return loopable(add(roar, hiss))


def frying():
    """Butter and egg in the pan: a steady sizzle, mid-high but not piercing, full of small pops."""
    return loopable(add(steady(2.2, 3000, 0.5, 51, 700), crackle(2.2, 110, 4000, 52)))


def slurp():
    """Sipping through the straw: a bubbly sip that never stops while the cup is held, with two
    gulps in it; the whole pass is sound, so the loop has no gap."""
    out = [v * (0.6 + 0.4 * math.sin(2 * math.pi * 22 * i / RATE))
           for i, v in enumerate(steady(1.6, 3200, 0.7, 61, 900))]
    for k, at in enumerate((0.45, 1.05)):
        gulp = add(tone(240 - 25 * k, 0.16, freq_end=130, wave_="triangle", attack=0.01, release=0.1,
                        harmonics=((4, 0.4), (6, 0.3), (9, 0.15))),
                   scale_noise(0.07, 2500, 0.5, 62 + k, 700))
        add(out, [v * 0.4 for v in gulp], at)
        add(out, bubble(1500 - 200 * k, 0.08, 0.3), at + 0.03)
    return loopable(out)


def crunch():
    """A bite: a crisp crunch over a round chomp whose overtones carry it on a phone's small
    speaker, fading out over a quarter of a second."""
    out = []
    for i in range(5):
        add(out, scale_noise(0.06, 2500 - i * 200, 1.0 - 0.15 * i, 70 + i, 200), i * 0.05)
    chomp = tone(210, 0.28, freq_end=150, attack=0.004, release=0.18, decay=7,
                 harmonics=((3, 0.6), (5, 0.5), (8, 0.35), (12, 0.2)))
    body = scale_noise(0.22, 3000, 0.6, 76, 900, release=0.15, poles=2)
    return add(add(out, scale(chomp, 0.35), 0.01), body, 0.02)


def whoosh_in():
    """Something sliding in: a rising swish ending on a soft pop."""
    return add(scale_noise(0.35, 1500, 0.8, 81, 300), pop(500, 800, 0.1), 0.28)


def water():
    return loopable(add(steady(1.6, 1200, 0.6, 91, 200), crackle(1.6, 30, 1800, 92)))


def brush(cut=3000, seed=101):
    return loopable(steady(1.2, cut, 1.0, seed, 800))


def engine(f=70):
    return loopable(tone(f, 1.5, wave_="square", attack=0.05, release=0.05, vibrato=4))


def honk():
    return add(tone(392, 0.35, wave_="square", attack=0.02, release=0.1), tone(494, 0.35, wave_="square"), 0.0)


EFFECTS = {
    "button_sound.mp3": lambda: click(800),
    "all button_sound.mp3": click,
    "choose.mp3": lambda: pop(600, 950, 0.12),
    "candy in.mp3": whoosh_in,
    "egg.mp3": crack,
    "Ingredientpowder.mp3": shake,
    "stir.mp3": stir,
    "all star .mp3": lambda: chime([84, 88, 91, 96]),
    "star_1.mp3": lambda: chime([79, 86], 0.08, 0.3),
    "fire.mp3": fire,
    "pour oil.mp3": glug,
    "fry omelettes.mp3": frying,
    "drink.mp3": slurp,
    "eating.mp3": crunch,
    # The audio manager's other shortcuts.
    "play.mp3": lambda: chime([72, 76, 79], 0.06, 0.3),
    "next page.mp3": lambda: seq((pop(500, 700), 0.02), (pop(700, 1000), 0)),
    "previous page.mp3": lambda: seq((pop(1000, 700), 0.02), (pop(700, 500), 0)),
    "reset.mp3": lambda: tone(900, 0.35, freq_end=350, attack=0.01, release=0.2),
    "button_camera.mp3": lambda: seq((click(1200), 0.06), (scale_noise(0.12, 4000, 0.5, 5, 800), 0)),
    "delete.mp3": lambda: tone(500, 0.25, freq_end=200, wave_="triangle", attack=0.01),
    "add water.mp3": water,
    "brush.mp3": brush,
    "big brush.mp3": lambda: brush(1600, 102),
    "sponge.mp3": lambda: loopable(add(steady(1.2, 900, 1.0, 103, 100), crackle(1.2, 40, 1500, 104))),
    "towel.mp3": lambda: brush(2200, 105),
    "shower.mp3": lambda: loopable(steady(1.5, 4000, 1.0, 106, 1200)),
    "car run.mp3": engine,
    "animation_crane.mp3": lambda: engine(110),
    "wax.mp3": lambda: tone(700, 0.4, freq_end=1100, attack=0.05, vibrato=20),
    "bounce.mp3": lambda: tone(200, 0.3, freq_end=600, attack=0.005, decay=6),
    "pump.mp3": lambda: seq((scale_noise(0.15, 1200, 1, 107, 200), 0.08), (scale_noise(0.15, 1200, 1, 108, 200), 0)),
    "honk.mp3": honk,
    "choose a truck.mp3": lambda: seq((honk(), 0.05), (pop(500, 800), 0)),
    "congratulation.mp3": lambda: chime([72, 76, 79, 84, 88], 0.09, 0.5),
    "right.mp3": lambda: chime([76, 84], 0.1, 0.35),
    "wrong.mp3": lambda: seq((tone(330, 0.18, wave_="triangle"), 0.03), (tone(262, 0.28, wave_="triangle"), 0)),
}
