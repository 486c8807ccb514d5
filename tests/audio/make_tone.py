#!/usr/bin/env python3
"""Writes a soft 440 Hz stereo tone as a 16-bit 44.1 kHz WAV: make_tone.py OUT.wav SECONDS."""
import math
import struct
import sys
import wave

RATE = 44100

out, seconds = sys.argv[1], float(sys.argv[2])
frames = bytearray()
for i in range(int(RATE * seconds)):
    sample = int(8000 * math.sin(2 * math.pi * 440 * i / RATE))
    frames += struct.pack("<hh", sample, sample)
with wave.open(out, "wb") as wav:
    wav.setnchannels(2)
    wav.setsampwidth(2)
    wav.setframerate(RATE)
    wav.writeframes(bytes(frames))
