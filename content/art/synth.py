"""A small synthesiser. A sound is a list of samples; voices are mixed at given times and then mastered."""

import array
import io
import math
import random
import wave

RATE = 44100
MIDDLE_C = 261.63
MAJOR_SCALE = (0, 2, 4, 5, 7, 9, 11)

# Overtones as (frequency ratio, strength, how much faster it dies).
BELL = ((1, 1, 1), (2, 0.22, 1.8), (3, 0.07, 3), (4.2, 0.03, 5))
WOOD = ((1, 1, 1), (3.9, 0.12, 4))

LOUDNESS = 0.1  # The RMS of every sound's loudest stretch, before its own level.
LOUDNESS_WINDOW = 0.1
CEILING = 0.6
FADE_IN, FADE_OUT = 0.002, 0.02


def count(seconds):
    return round(seconds * RATE)


def note(degree):
    """The frequency of a step of the C major scale; 0 is middle C and 7 the octave above."""
    octave, step = divmod(degree, len(MAJOR_SCALE))
    return MIDDLE_C * 2 ** (octave + MAJOR_SCALE[step] / 12)


def struck(frequency, seconds, overtones=BELL):
    """A struck note that has died away after `seconds`."""
    samples = [0.0] * count(seconds)
    for ratio, strength, damping in overtones:
        turn, decay = math.tau * frequency * ratio / RATE, 6 * damping / len(samples)
        for index in range(int(len(samples) / damping)):
            samples[index] += strength * math.sin(turn * index) * math.exp(-decay * index)
    return _faded(samples, 0.003)


def drop(start, end, seconds):
    """A short gliding tone, like a drop of water."""
    length, phase, samples = count(seconds), 0.0, []
    for index in range(length):
        phase += math.tau * start * (end / start) ** (index / length) / RATE
        samples.append(math.sin(phase) * math.exp(-5 * index / length))
    return _faded(samples, 0.004)


def rustle(start, end, seconds, peak=0.1, seed=0):
    """Noise through a band that glides from `start` to `end` hertz, swelling until the share `peak` of its length."""
    noise, length = random.Random(seed), count(seconds)
    low = band = smooth = 0.0
    samples = []
    for index in range(length):
        progress = index / length
        tuning = 2 * math.sin(math.pi * start * (end / start) ** progress / RATE)
        low += tuning * band
        band += tuning * (noise.uniform(-1, 1) - low - 0.9 * band)
        smooth += 0.5 * (band - smooth)
        swell = progress / peak if progress < peak else (1 - progress) / (1 - peak)
        samples.append(3 * smooth * swell ** 2)
    return samples


def mix(*voices):
    """Each voice is (start in seconds, gain, samples)."""
    mixed = [0.0] * max(count(start) + len(samples) for start, _, samples in voices)
    for start, gain, samples in voices:
        for index, sample in enumerate(samples, count(start)):
            mixed[index] += gain * sample
    return mixed


def room(samples):
    """Adds a few soft echoes."""
    return mix((0, 1, samples), (0.043, 0.16, samples), (0.097, 0.1, samples), (0.171, 0.06, samples))


def master(samples, level):
    """A WAV file at `level` times the common loudness, with both ends faded so that neither clicks."""
    window = count(LOUDNESS_WINDOW)
    energy = max(sum(sample * sample for sample in samples[start:start + window])
                 for start in range(0, len(samples), window // 4))
    gain = min(level * LOUDNESS / math.sqrt(energy / window), CEILING / max(map(abs, samples)))
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(array.array("h", (round(sample * gain * 32767) for sample in _faded(samples, FADE_IN))))
    return buffer.getvalue()


def _faded(samples, attack):
    rise, fall = count(attack), count(FADE_OUT)
    return [sample * min(1, index / rise, (len(samples) - 1 - index) / fall) for index, sample in enumerate(samples)]
