"""A tiny synthesiser: tones, filtered noise, envelopes, mixing; writes 16-bit mono WAV.

Sounds are plain lists of floats at RATE. Everything is soft: short attacks are avoided; the
build levels each sound afterwards (build_sounds.py)."""
import collections
import math
import random
import struct
import wave

RATE = 44100
LIMIT_HOLD = 0.003   # the limiter's look-ahead and release, seconds


def silence(dur):
    return [0.0] * int(dur * RATE)


def env(n, attack=0.01, release=0.1, curve=2.0):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        if i > n - r:
            g *= ((n - i) / r) ** curve
        out.append(g)
    return out


def tone(freq, dur, wave_="sine", freq_end=None, attack=0.01, release=None, decay=0.0, vibrato=0.0, harmonics=()):
    """A pitched note; freq glides to freq_end; decay (per second) fades it like a bell."""
    n = int(dur * RATE)
    e = env(n, attack, release if release is not None else dur * 0.5)
    out, phase = [], 0.0
    f1 = freq_end or freq
    for i in range(n):
        t = i / RATE
        f = freq + (f1 - freq) * (i / n) + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        if wave_ == "sine":
            s = math.sin(phase)
        elif wave_ == "triangle":
            s = 2 / math.pi * math.asin(math.sin(phase))
        else:  # soft square: a few odd harmonics only
            s = math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 8
        for k, amp in harmonics:
            s += amp * math.sin(k * phase)
        out.append(s * e[i] * math.exp(-decay * t))
    return out


def noise(dur, cutoff=2000.0, attack=0.005, release=None, seed=1, highpass=0.0, poles=1):
    """Low-passed white noise (one or more one-pole stages), optionally high-passed too."""
    rnd = random.Random(seed)
    n = int(dur * RATE)
    e = env(n, attack, release if release is not None else dur * 0.6)
    k = 1 - math.exp(-2 * math.pi * cutoff / RATE)
    kh = 1 - math.exp(-2 * math.pi * highpass / RATE) if highpass else 0
    lp = [0.0] * poles
    hp = 0.0
    out = []
    for i in range(n):
        v = rnd.uniform(-1, 1)
        for p in range(poles):
            lp[p] += k * (v - lp[p])
            v = lp[p]
        hp += kh * (v - hp)
        out.append((v - hp) * e[i])
    return out


def crackle(dur, density=60, cutoff=3500.0, seed=2):
    """Sparse soft pops: frying, fire."""
    rnd = random.Random(seed)
    out = silence(dur)
    for _ in range(int(density * dur)):
        pos = rnd.randrange(len(out))
        pop = noise(rnd.uniform(0.004, 0.015), cutoff, 0.0005, seed=rnd.randrange(1 << 30), poles=2)
        add(out, scale(pop, rnd.uniform(0.3, 1.0)), pos / RATE)
    return out


def scale(x, g):
    return [v * g for v in x]


def add(dst, src, at=0.0, wrap=False):
    """Mix src into dst from time `at`; with wrap, what runs past the end continues at the start."""
    start = int(at * RATE)
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                dst.extend([0.0] * (j - n + 1))
                n = len(dst)
            else:
                j %= n
        dst[j] += v
    return dst


def seq(*parts):
    """Parts one after another: (sound, gap after it)."""
    out = []
    for sound, gap in parts:
        add(out, sound, len(out) / RATE)
        out.extend(silence(gap))
    return out


def loopable(x, fade=0.15):
    """Crossfade the tail into the head so the sound loops without a click; equal power, so a
    steady noise keeps its level through the join instead of dipping."""
    f = int(fade * RATE)
    head, body, tail = x[:f], x[f:-f], x[-f:]
    blended = [tail[i] * math.cos(math.pi / 2 * i / f) + head[i] * math.sin(math.pi / 2 * i / f) for i in range(f)]
    return blended + body


def _sliding_min(x, w):
    out, q = [], collections.deque()
    for i in range(len(x) + w):
        if i < len(x):
            while q and x[q[-1]] >= x[i]:
                q.pop()
            q.append(i)
        while q[0] < i - 2 * w:
            q.popleft()
        if i >= w:
            out.append(x[q[0]])
    return out


def limit(x, ceiling):
    """Soft peak limiter: a gain that dips smoothly around each peak above the ceiling. The gain
    is the running minimum of what each sample needs, averaged over the same span, so it is
    never above what a sample needs and has no steps."""
    if max(abs(v) for v in x) <= ceiling:
        return x
    w = max(1, int(LIMIT_HOLD * RATE))
    need = _sliding_min([min(1.0, ceiling / abs(v)) if v else 1.0 for v in x], w)
    sums = [0.0]
    for g in need:
        sums.append(sums[-1] + g)
    n = len(x)
    return [x[i] * (sums[min(n, i + w + 1)] - sums[max(0, i - w)]) / (min(n, i + w + 1) - max(0, i - w))
            for i in range(n)]


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in x))


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)
