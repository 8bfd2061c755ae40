#!/usr/bin/env python3
"""Renders one score of art/sounds/ (format in README.md) to a 16-bit mono WAV at 44.1 kHz.

usage: synth.py SCORE WAV
"""
import math
import random
import re
import struct
import sys
import wave

RATE = 44100
TABLE_SIZE = 2048
NOTE_NAMES = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
DRUMS = ('kick', 'snare', 'hat', 'tom')


class ScoreError(Exception):
    pass


# ---------------------------------------------------------------- score reading

def note_frequency(name):
    m = re.fullmatch(r'([A-G])([#b]?)(-?\d)', name)
    if not m:
        raise ScoreError(f'bad note "{name}"')
    semitone = NOTE_NAMES[m.group(1)] + {'#': 1, 'b': -1, '': 0}[m.group(2)]
    midi = 12 * (int(m.group(3)) + 1) + semitone
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_wave_mix(text):
    mix = []
    for item in text.split(','):
        name, _, weight = item.partition(':')
        if name not in ('sine', 'triangle', 'square', 'saw', 'pulse'):
            raise ScoreError(f'unknown wave "{name}"')
        mix.append((name, float(weight or 1.0)))
    return tuple(mix)


INSTRUMENT_DEFAULTS = {
    'wave': 'sine', 'drum': '', 'detune': 0.0, 'attack': 0.01, 'decay': 0.2, 'sustain': 0.7,
    'release': 0.1, 'level': 0.5, 'gate': 1.0, 'vibrato': '0:0', 'vibrato_delay': 0.15,
    'cutoff': 0.0, 'envcut': 0.0, 'resonance': 1.0,
}


def parse_instrument(fields):
    inst = dict(INSTRUMENT_DEFAULTS)
    for field in fields:
        key, eq, value = field.partition('=')
        if not eq or key not in inst:
            raise ScoreError(f'bad instrument setting "{field}"')
        inst[key] = value if isinstance(inst[key], str) else float(value)
    if inst['drum'] and inst['drum'] not in DRUMS:
        raise ScoreError(f'unknown drum "{inst["drum"]}"')
    inst['wave'] = parse_wave_mix(inst['wave'])
    rate, _, depth = inst['vibrato'].partition(':')
    inst['vibrato'] = (float(rate), float(depth or 0))
    return inst


def expand_repeats(tokens):
    """Expands "[ ... ]*N" groups (which may nest) into a flat token list."""
    out, stack = [], []
    for tok in tokens:
        if tok == '[':
            stack.append(out)
            out = []
        elif tok.startswith(']'):
            if tok == ']':
                raise ScoreError('"]" needs a repeat count, as in "]*4"')
            if not stack:
                raise ScoreError('"]" without "["')
            group, out = out, stack.pop()
            out.extend(group * int(tok[2:]))
        else:
            out.append(tok)
    if stack:
        raise ScoreError('"[" without "]"')
    return out


def parse_event(tok):
    """'C4/1', 'C4,E4,G4/2@0.7', 'G4>E4/1', 'r/0.5' -> (pitches, beats, velocity);
    a pitch is (start Hz, end Hz); a rest has no pitches."""
    body, _, vel = tok.partition('@')
    notes, slash, beats = body.rpartition('/')
    if not slash:
        raise ScoreError(f'bad event "{tok}" (want NOTE/BEATS)')
    pitches = []
    if notes != 'r':
        for note in notes.split(','):
            if note == 'x':
                pitches.append((0.0, 0.0))
                continue
            start, _, end = note.partition('>')
            pitches.append((note_frequency(start), note_frequency(end or start)))
    return pitches, float(beats), float(vel or 1.0)


def read_score(path):
    score = {'tempo': 120.0, 'swing': 0.5, 'loop': 0.0, 'peak': 0.5, 'lowpass': 0.0,
             'instruments': {}, 'parts': {}}
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            line = re.sub(r'(^|\s)#.*', '', raw).strip()  # '#' inside a note is a sharp
            if not line:
                continue
            try:
                word, _, rest = line.partition(' ')
                if word in ('tempo', 'swing', 'loop', 'peak', 'lowpass'):
                    score[word] = float(rest)
                elif word == 'instrument':
                    name, *fields = rest.split()
                    score['instruments'][name] = parse_instrument(fields)
                elif word == 'part':
                    name, colon, events = rest.partition(':')
                    name = name.strip()
                    if not colon or name not in score['instruments']:
                        raise ScoreError(f'part for unknown instrument "{name}"')
                    tokens = expand_repeats(re.findall(r'\[|\]\*\d+|\]|[^\s\[\]]+', events))
                    score['parts'].setdefault(name, []).extend(parse_event(t) for t in tokens)
                else:
                    raise ScoreError(f'unknown statement "{word}"')
            except (ScoreError, ValueError) as e:
                raise ScoreError(f'{path}:{number}: {e}') from None
    if not 0.0 < score['peak'] < 1.0:
        raise ScoreError(f'{path}: peak must lie between 0 and 1, or the sound clips')
    if score['tempo'] <= 0.0:
        raise ScoreError(f'{path}: tempo must be positive')
    return score


# ---------------------------------------------------------------- oscillators

_tables = {}


def harmonic_amplitude(wave, k):
    if wave == 'sine':
        return 1.0 if k == 1 else 0.0
    if wave == 'saw':
        return 1.0 / k
    if wave == 'square':
        return 1.0 / k if k % 2 else 0.0
    if wave == 'triangle':
        return (-1.0) ** ((k - 1) // 2) / (k * k) if k % 2 else 0.0
    return math.sin(math.pi * k * 0.25) / k  # pulse, 25 % duty


def wavetable(mix, harmonics):
    """One cycle of the mix holding only `harmonics` partials, so that no partial of a
    note passes half the sample rate (the source of harsh aliasing at high pitch)."""
    key = (mix, harmonics)
    if key not in _tables:
        partials = [(k, sum(w * harmonic_amplitude(name, k) for name, w in mix))
                    for k in range(1, harmonics + 1)]
        partials = [(k, a) for k, a in partials if a]
        step = 2.0 * math.pi / TABLE_SIZE
        table = [sum(a * math.sin(k * i * step) for k, a in partials) for i in range(TABLE_SIZE)]
        peak = max(abs(v) for v in table) or 1.0
        table = [v / peak for v in table]
        table.append(table[0])
        _tables[key] = table
    return _tables[key]


def harmonic_limit(highest_hz):
    """Largest partial count from a short ladder that stays below 0.45 of the sample rate,
    capped at 48 partials, which keeps low notes warm rather than buzzy."""
    allowed = 0.45 * RATE / highest_hz
    ladder = (1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48)
    return max([h for h in ladder if h <= allowed] or [1])


# ---------------------------------------------------------------- voices

def envelope(inst, held, total):
    """Per-sample ADSR: linear attack, exponential fall to the sustain level, and after
    `held` samples a release that bends smoothly down to exactly zero at `total`."""
    attack = max(1, int(inst['attack'] * RATE))
    decay_rate = 1.0 / max(1.0, inst['decay'] * RATE / 4.0)
    sustain = inst['sustain']
    env = [0.0] * total
    level = 0.0
    for i in range(min(held, total)):
        if i < attack:
            level = (i + 1) / attack
        else:
            level = sustain + (level - sustain) * (1.0 - decay_rate)
        env[i] = level
    release = total - held
    for i in range(release):
        x = 1.0 - (i + 1) / release
        env[held + i] = level * x * x
    return env


def frequencies(inst, f0, f1, held, total):
    """Per-sample frequency with the glide (exponential, over the held part) and vibrato."""
    rate, depth = inst['vibrato']
    if f0 == f1 and not depth:
        return None
    delay = int(inst['vibrato_delay'] * RATE)
    ratio = math.log(f1 / f0)
    out = [0.0] * total
    for i in range(total):
        f = f0 * math.exp(ratio * min(1.0, i / held)) if held else f1
        if depth and i > delay:
            fade = min(1.0, (i - delay) / (0.2 * RATE))
            f *= 2.0 ** (fade * depth * math.sin(2 * math.pi * rate * i / RATE) / 1200.0)
        out[i] = f
    return out


def oscillator(inst, f0, f1, total, held):
    """Detuned pair (or single voice) read from band-limited wavetables."""
    freqs = frequencies(inst, f0, f1, held, total)
    highest = max(freqs) if freqs else max(f0, f1)
    cents = inst['detune']
    spread = 2.0 ** (cents / 2400.0)
    table = wavetable(inst['wave'], harmonic_limit(highest * spread))
    voices = (1.0 / spread, spread) if cents else (1.0,)
    out = [0.0] * total
    scale = TABLE_SIZE / RATE
    for n, mult in enumerate(voices):
        phase = TABLE_SIZE * 0.37 * n  # the pair starts apart so it does not begin phase-locked
        inc = f0 * mult * scale
        gain = 1.0 / len(voices)
        for i in range(total):
            if freqs:
                inc = freqs[i] * mult * scale
            j = int(phase)
            frac = phase - j
            a = table[j]
            out[i] += gain * (a + (table[j + 1] - a) * frac)
            phase += inc
            if phase >= TABLE_SIZE:
                phase -= TABLE_SIZE
    return out


def apply_filter(inst, samples, env):
    """Resonant state-variable low-pass whose cutoff opens with the envelope: brass bite,
    muted-horn "wah", or a fixed soft top when envcut is 0."""
    base, amount = inst['cutoff'], inst['envcut']
    damping = inst['resonance']
    low = band = 0.0
    for i, x in enumerate(samples):
        fc = min(base + amount * env[i], 0.2 * RATE)
        f = 2.0 * math.sin(math.pi * fc / RATE)
        low += f * band
        high = x - low - damping * band
        band += f * high
        samples[i] = low
    return samples


def pitched_note(inst, f0, f1, seconds, velocity):
    held = max(1, int(seconds * inst['gate'] * RATE))
    total = held + max(1, int(inst['release'] * RATE))
    env = envelope(inst, held, total)
    samples = oscillator(inst, f0, f1, total, held)
    if inst['cutoff']:
        samples = apply_filter(inst, samples, env)
    gain = inst['level'] * velocity
    return [s * e * gain for s, e in zip(samples, env)]


def drum_hit(inst, freq, velocity, rng):
    kind = inst['drum']
    gain = inst['level'] * velocity
    if kind in ('kick', 'tom'):
        top, bottom, length, tail = ((160.0, 45.0, 0.35, 0.09) if kind == 'kick'
                                     else (freq * 1.6 or 260.0, freq or 160.0, 0.3, 0.08))
        total = int(length * RATE)
        out, phase = [0.0] * total, 0.0
        for i in range(total):
            t = i / RATE
            f = bottom + (top - bottom) * math.exp(-t / 0.035)
            phase += 2 * math.pi * f / RATE
            out[i] = gain * math.sin(phase) * math.exp(-t / tail) * min(1.0, i / 40.0)
        return out
    # snare and hat: noise made brighter by subtracting a smoothed copy of itself
    length, tail, smooth = (0.22, 0.055, 0.35) if kind == 'snare' else (0.07, 0.014, 0.7)
    total = int(length * RATE)
    out, low = [0.0] * total, 0.0
    for i in range(total):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        low += smooth * (noise - low)
        x = (noise - low) * math.exp(-t / tail)
        if kind == 'snare':
            x = 0.7 * x + 0.5 * math.sin(2 * math.pi * 185.0 * t) * math.exp(-t / 0.04)
        out[i] = gain * x * min(1.0, i / 30.0)
    return out


# ---------------------------------------------------------------- mixing

def swung(beat, swing):
    """Moves the off-beat eighth of every beat to `swing` (0.5 = straight)."""
    whole = math.floor(beat)
    frac = beat - whole
    if frac <= 0.5:
        return whole + frac / 0.5 * swing
    return whole + swing + (frac - 0.5) / 0.5 * (1.0 - swing)


def render(score):
    seconds_per_beat = 60.0 / score['tempo']
    rng = random.Random(20240)  # same noise every build, so a rebuild gives the same file
    hits = []
    for name, events in score['parts'].items():
        inst = score['instruments'][name]
        beat = 0.0
        for pitches, beats, velocity in events:
            start = swung(beat, score['swing'])
            end = swung(beat + beats, score['swing'])
            for f0, f1 in pitches:
                if inst['drum']:
                    sound = drum_hit(inst, f0, velocity, rng)
                else:
                    sound = pitched_note(inst, f0, f1, (end - start) * seconds_per_beat, velocity)
                hits.append((int(round(start * seconds_per_beat * RATE)), sound))
            beat += beats
    length = max((s + len(h) for s, h in hits), default=0)
    mix = [0.0] * length
    for start, sound in hits:
        for i, v in enumerate(sound, start):
            mix[i] += v
    if score['loop']:
        mix = fold_loop(mix, int(round(score['loop'] * seconds_per_beat * RATE)))
    else:
        mix = trim_tail(mix)
    if score['lowpass']:
        mix = soften(mix, score['lowpass'], bool(score['loop']))
    return normalise(mix, score['peak'])


def fold_loop(mix, loop_samples):
    """Adds whatever rings past the loop's end onto its start, so that the last sample
    runs straight into the first when the track repeats."""
    out = mix[:loop_samples] + [0.0] * max(0, loop_samples - len(mix))
    for i in range(loop_samples, len(mix)):
        out[i % loop_samples] += mix[i]
    return out


def trim_tail(mix, floor=1e-4):
    peak = max((abs(v) for v in mix), default=0.0)
    end = len(mix)
    while end > 0 and abs(mix[end - 1]) < floor * peak:
        end -= 1
    mix = mix[:end]
    fade = min(len(mix), int(0.01 * RATE))
    for i in range(fade):
        mix[end - 1 - i] *= i / fade
    return mix


def soften(mix, cutoff, circular):
    """Gentle one-pole low-pass over the whole mix; on a loop it runs twice around so its
    state at the start is the one it has at the end."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y = 0.0
    if circular:
        for x in mix:
            y += a * (x - y)
    out = [0.0] * len(mix)
    for i, x in enumerate(mix):
        y += a * (x - y)
        out[i] = y
    return out


def normalise(mix, peak):
    loudest = max((abs(v) for v in mix), default=0.0)
    if loudest == 0.0:
        raise ScoreError('the score renders silence')
    return [v * peak / loudest for v in mix]


def write_wav(path, samples):
    frames = struct.pack(f'<{len(samples)}h',
                         *(max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    try:
        write_wav(argv[2], render(read_score(argv[1])))
    except (ScoreError, OSError) as e:
        sys.stderr.write(f'synth: {e}\n')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
