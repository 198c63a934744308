"""End-to-end checks of the desktop's sound under Xvfb: with a sound device
(OpenAL Soft's wave writer, which records what it plays to a file) the
motion's tone and a kick's sound come out at their pitches, and only once
sound is switched on; with no device the demo says so once and runs on."""

import math
import os
import struct
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import xharness  # noqa: E402

PROGRAM = os.environ.get("ORBITAL_KICK", "build/release/app/orbital-kick")
RATE = 48000
# Shift+Tab from nothing rings the last control; this many reach Sound
# (the colour key's and the legend's boxes, the five languages, About, the
# six view buttons, Hear previews, Louder, Softer, Sound).
TABS_TO_SOUND = 18


def samples(path):
    """The 16-bit mono samples of a wave file; the data runs to the end of
    the file (a recording cut short keeps a header's first guess)."""
    with open(path, "rb") as f:
        data = f.read()
    at = 12
    while at + 8 <= len(data):
        name, size = struct.unpack_from("<4sI", data, at)
        if name == b"data":
            body = data[at + 8:]
            body = body[:len(body) // 2 * 2]
            return struct.unpack(f"<{len(body) // 2}h", body)
        at += 8 + size + (size & 1)
    raise AssertionError("no data in the recording")


def power(x, hz):
    """The power of `x` at `hz` (Goertzel), per sample."""
    w = 2 * math.pi * hz / RATE
    c = 2 * math.cos(w)
    s1 = s2 = 0.0
    for v in x:
        s1, s2 = v + c * s1 - s2, s1
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / (len(x) ** 2)


def frequency(x):
    """The frequency of a steady tone, from its rising zero crossings."""
    ups = [i for i in range(1, len(x)) if x[i - 1] < 0 <= x[i]]
    return (len(ups) - 1) * RATE / (ups[-1] - ups[0])


class Sound(unittest.TestCase):
    def start(self, env):
        session = xharness.XSession([PROGRAM], env=env)
        self.addCleanup(session.stop)
        session.wait_for_window()
        time.sleep(0.7)
        return session

    def sound_on(self, session):
        session.key(*["shift+Tab"] * TABS_TO_SOUND)
        session.key("Return")

    def recorder(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        wav = os.path.join(folder.name, "out.wav")
        conf = os.path.join(folder.name, "alsoft.conf")
        with open(conf, "w") as f:
            f.write("[general]\ndrivers = wave\nfrequency = 48000\nchannels = mono\n"
                    f"sample-type = int16\n[wave]\nfile = {wav}\n")
        return wav, {"ALSOFT_CONF": conf, "ALSOFT_DRIVERS": "wave"}

    def test_the_motion_and_a_kick_sound_at_their_pitches_once_switched_on(self):
        wav, env = self.recorder()
        session = self.start(env)
        session.key("Down")  # a kick with sound off: no device, nothing recorded
        time.sleep(0.5)
        session.key("1")
        time.sleep(0.5)
        self.assertFalse(os.path.exists(wav), "a sound device opened with sound off")
        self.sound_on(session)
        time.sleep(1.5)
        session.key("Up")
        time.sleep(1.0)
        session.close()
        self.assertEqual(session.wait_exit(), 0, session.errors())
        x = samples(wav)
        self.assertGreater(len(x), RATE * 2)
        # The motion's tone on the start orbit (speed 10): 220 Hz, within 1 %.
        steady = x[RATE // 2:RATE]
        self.assertGreater(max(abs(v) for v in steady), 500)
        self.assertAlmostEqual(frequency(steady), 220.0, delta=2.2)
        # The prograde kick: a glide from 440 to 660 Hz, none before it.
        window = RATE // 50
        glide = [max(power(x[i:i + window], hz) for hz in (480, 550, 620))
                 for i in range(0, len(x) - window, window)]
        before = max(glide[:RATE // window])
        self.assertGreater(max(glide), 100 * before, "no kick heard")
        self.assertEqual(session.errors(), "")

    def test_without_a_sound_device_it_says_so_once_and_runs_on(self):
        session = self.start({"ALSOFT_DRIVERS": "none"})
        self.sound_on(session)
        # However long a busy machine takes to try the device: awaited.
        deadline = time.monotonic() + 20
        while "no sound device" not in session.errors() and time.monotonic() < deadline:
            time.sleep(0.1)
        session.key("Up")
        session.key("space")  # Sound off and on again: still said only once
        session.key("space")
        time.sleep(0.5)
        self.assertIsNone(session.proc.poll(), "the demo stopped")
        errors = session.errors()
        self.assertEqual(errors.count("no sound device"), 1, errors)
        session.close()
        self.assertEqual(session.wait_exit(), 0, session.errors())
        self.assertEqual(session.errors(), errors)


if __name__ == "__main__":
    unittest.main()
