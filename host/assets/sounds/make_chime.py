#!/usr/bin/env python3
"""Writes chime.wav, the notification chime: two soft bell tones, 16-bit mono, 44.1 kHz.

Run from this folder after changing a number below; the WAV file is committed beside it."""
import math
import struct
import wave

RATE = 44100
LENGTH_S = 0.9
# (start s, frequency Hz, loudness): a bell-like partial stack per tone.
TONES = [(0.0, 880.0, 0.55), (0.16, 1318.5, 0.45)]
PARTIALS = [(1.0, 1.0), (2.0, 0.35), (3.01, 0.12)]
DECAY_PER_S = 5.5


def sample(t):
    value = 0.0
    for start, frequency, loudness in TONES:
        age = t - start
        if age < 0:
            continue
        attack = min(1.0, age / 0.004)
        envelope = attack * math.exp(-DECAY_PER_S * age) * loudness
        for ratio, weight in PARTIALS:
            value += envelope * weight * math.sin(2 * math.pi * frequency * ratio * age)
    fade_out = min(1.0, (LENGTH_S - t) / 0.05)
    return value * fade_out * 0.6


with wave.open("chime.wav", "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(RATE)
    frames = bytearray()
    for n in range(int(RATE * LENGTH_S)):
        level = max(-1.0, min(1.0, sample(n / RATE)))
        frames += struct.pack("<h", int(level * 32767))
    out.writeframes(bytes(frames))
