#!/usr/bin/env python3
"""The window front end as a user starts it: from the command line without a
display, and under a private X server (Xvfb) with keys typed by xdotool.

    window_test.py CASE UMBRAX_BINARY

CASE is one of
  no_display  --help, a wrong option, and the start without a display
  user_dir    --user-dir works in $HOME/UMBRAX, a plain start in the
              current directory
  disk_audio  the tones through SDL's disk audio driver: the neutral stop
              signal at 925 Hz and the rising sweep of a confirmation
  map_click   the place entry (F3) takes the point of a click on the map:
              a real mouse click in the window, the place saved in ORT.DAT
Exits 77 (skipped) when Xvfb or xdotool is missing for the window cases.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
RATE = 44100  # the sample rate the program asks for


# The programs started by this run: a failure reports how each ended and
# the end of what it wrote.
STARTED = []


def fail(message):
    print("FAIL: " + message)
    for program in STARTED:
        program.report()
        program.kill()
    sys.exit(1)


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def plain_env(home):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER",
                        "UMBRAX_VISIBLE_BELL")}
    env["HOME"] = home
    # Under the sanitizers, leaks inside the display and sound libraries are
    # theirs; suppress those, keep the rest.
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
    env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % supp
    # Those libraries' own allocations reach the leak checker through frames
    # it cannot name, so no suppression holds them; the program's own memory
    # is checked by the headless suite, so the real-window runs skip the check.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    return env


class XServer:
    """A private Xvfb on a display number it picks itself."""

    def __init__(self):
        if not shutil.which("Xvfb") or not shutil.which("xdotool"):
            print("Xvfb or xdotool missing: skipped")
            sys.exit(SKIP)
        # Two servers started at once may race for the same free display
        # number; the loser ends at once, so try again.
        for attempt in range(5):
            self.display = self.start()
            if self.display:
                return
            time.sleep(0.2 * (attempt + 1))
        fail("Xvfb did not start")

    def start(self):
        read_end, write_end = os.pipe()
        # -noreset: without it the server resets when its last client
        # leaves, and a connection made during the reset fails (the next
        # program started, or an xdotool probe, would find no display).
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1400x1050x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip() or self.proc.poll() is not None:
            self.stop()
            return ""
        return ":" + number.decode().strip()

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Program:
    """umbrax in a window on the private X server."""

    def __init__(self, binary, args, xserver, env, cwd):
        self.xenv = dict(env)
        self.xenv["DISPLAY"] = xserver.display
        # Standard output and error go to a file, read back on a failure: a
        # pipe nobody reads could fill and stop the program.
        self.output = tempfile.TemporaryFile()
        self.command = " ".join([os.path.basename(binary)] + args)
        self.proc = subprocess.Popen([binary] + args, env=self.xenv, cwd=cwd,
                                     stdout=self.output, stderr=subprocess.STDOUT)
        STARTED.append(self)
        self.window = ""
        deadline = time.monotonic() + 30
        while not self.window and time.monotonic() < deadline:
            if self.proc.poll() is not None:
                probe = subprocess.run(["xdotool", "getdisplaygeometry"], env=self.xenv,
                                       capture_output=True, text=True)
                fail("umbrax ended before its window showed (X server %s: %s %s)" % (
                    xserver.display, "running" if xserver.proc.poll() is None else "ended",
                    probe.stdout.strip() + probe.stderr.strip()))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^UMBRAX$"],
                                   env=self.xenv, capture_output=True, text=True)
            ids = found.stdout.split()
            self.window = ids[0] if ids else ""
            if not self.window:
                time.sleep(0.1)
        if not self.window:
            fail("no window appeared")
        # With no window manager the keyboard follows the pointer or the
        # focus set here: both go to the program's window.
        subprocess.run(["xdotool", "mousemove", "--window", self.window, "100", "100"],
                       env=self.xenv, check=False, capture_output=True)
        subprocess.run(["xdotool", "windowfocus", self.window], env=self.xenv, check=False,
                       capture_output=True)

    def report(self, lines=15):
        """How the program ended (or that it still runs) and the last lines
        of its standard output and error."""
        code = self.proc.poll()
        print("%s: %s; the end of its output:" % (
            self.command, "still running" if code is None else "exit status %d" % code))
        self.output.seek(0)
        text = self.output.read().decode("utf-8", "replace")
        for line in text.splitlines()[-lines:]:
            print("  | " + line)

    def key(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "60"] + list(names), env=self.xenv,
                       check=True)

    def click(self, x, y):
        """A left click at the picture's pixel (x, y): the window shows the
        640x480 picture at a whole scale with no bars, so the window's pixel
        is the middle of the scaled pixel."""
        geometry = subprocess.run(["xdotool", "getwindowgeometry", self.window], env=self.xenv,
                                  capture_output=True, text=True, check=True).stdout
        size = geometry.split("Geometry:")[1].split()[0]
        width = int(size.split("x")[0])
        scale = max(1, width // 640)
        subprocess.run(["xdotool", "mousemove", "--window", self.window,
                        str(x * scale + scale // 2), str(y * scale + scale // 2), "click", "1"],
                       env=self.xenv, check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], env=self.xenv, check=True)

    def wait_exit(self, seconds):
        try:
            return self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            fail("umbrax did not end")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def case_no_display(binary, scratch):
    env = plain_env(scratch)
    env.pop("UMBRAX_LANG", None)
    # The help in each language: German by default (LANG=C), English asked for.
    for lang, words, usage in (("C", "aktuellen Verzeichnis", "umbrax --help zeigt"),
                               ("en_GB.UTF-8", "current directory", "Try 'umbrax --help'")):
        env["LANG"] = lang
        run = subprocess.run([binary, "--help"], env=env, cwd=scratch, capture_output=True,
                             text=True, timeout=30)
        if run.returncode != 0:
            fail("--help exit %d" % run.returncode)
        for needed in ("--user-dir", "UMBRAX", words, "UMBRAX_VISIBLE_BELL"):
            if needed not in run.stdout:
                fail("--help with LANG=%s does not mention %s" % (lang, needed))
        run = subprocess.run([binary, "--bogus"], env=env, cwd=scratch, capture_output=True,
                             text=True, timeout=30)
        if run.returncode != 2 or usage not in run.stderr:
            fail("a wrong option gives exit %d, %r" % (run.returncode, run.stderr))
    env["LANG"] = "C"
    # No display: the title, then the graphics error, exit 0; with --user-dir
    # the user folder is made first.
    run = subprocess.run([binary, "--user-dir"], env=env, cwd=scratch, capture_output=True,
                         timeout=60)
    out = run.stdout.decode("utf-8", "replace")
    if run.returncode != 0:
        fail("without a display the exit code is %d" % run.returncode)
    if "VGA-Grafik-Fehler!" not in out or "UMBRAX" not in out.split("VGA-Grafik-Fehler!")[0]:
        fail("without a display the output is %r" % out[-300:])
    if not os.path.isdir(os.path.join(scratch, "UMBRAX")):
        fail("--user-dir did not make $HOME/UMBRAX")
    # A file named UMBRAX in its place: the program says so and ends with 1.
    other = os.path.join(scratch, "other")
    os.mkdir(other)
    open(os.path.join(other, "UMBRAX"), "w").close()
    run = subprocess.run([binary, "--user-dir"], env=plain_env(other), cwd=scratch,
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 1 or "UMBRAX" not in run.stderr:
        fail("an unusable user folder gives exit %d, %r" % (run.returncode, run.stderr))


def case_user_dir(binary, scratch):
    xserver = XServer()
    try:
        # (arguments, where UMBRAX.INI must appear, where it must not)
        for args, expected, unexpected in (
                (["--user-dir"], "home/UMBRAX", "shell"),
                ([], "shell", "home/UMBRAX")):
            home = os.path.join(scratch, "home")
            shell = os.path.join(scratch, "shell")
            shutil.rmtree(home, ignore_errors=True)
            shutil.rmtree(shell, ignore_errors=True)
            os.makedirs(home)
            os.makedirs(shell)
            env = plain_env(home)
            env["SDL_AUDIODRIVER"] = "dummy"
            program = Program(binary, args, xserver, env, shell)
            program.key("Return")  # leaves the title; the settings are loaded or written
            ini = os.path.join(scratch, expected, "UMBRAX.INI")
            wait_until(lambda: os.path.exists(ini), 30, ini)
            program.key("Escape")  # at the year prompt: the end
            code = program.wait_exit(30)
            if code != 0:
                fail("exit code %d" % code)
            if os.path.exists(os.path.join(scratch, unexpected, "UMBRAX.INI")):
                fail("UMBRAX.INI also in " + unexpected)
            print("ok: %s writes %s" % (" ".join(args) or "(no option)", expected))
            STARTED.remove(program)  # a later failure is not this start's
    finally:
        xserver.stop()


def read_samples(path):
    with open(path, "rb") as f:
        data = f.read()
    return [int.from_bytes(data[i:i + 2], sys.byteorder, signed=True)
            for i in range(0, len(data) - 1, 2)]


def sounding_parts(samples, gap=RATE // 100):
    """Runs of sound separated by at least `gap` samples of silence:
    (first, end) sample indices."""
    parts = []
    start = None
    quiet = 0
    for i, s in enumerate(samples):
        if s != 0:
            if start is None:
                start = i
            quiet = 0
            last = i
        elif start is not None:
            quiet += 1
            if quiet >= gap:
                parts.append((start, last + 1))
                start = None
    if start is not None:
        parts.append((start, last + 1))
    return parts


def frequency(samples, first, end):
    """Square-wave frequency from the sign changes in [first, end)."""
    changes = [i for i in range(first + 1, end)
               if (samples[i] > 0) != (samples[i - 1] > 0) and samples[i] != 0 and
               samples[i - 1] != 0]
    if len(changes) < 3:
        return 0.0
    half_periods = (changes[-1] - changes[0]) / (len(changes) - 1)
    return RATE / (2 * half_periods)


def case_disk_audio(binary, scratch):
    xserver = XServer()
    audio = os.path.join(scratch, "audio.raw")
    try:
        env = plain_env(scratch)
        env["SDL_AUDIODRIVER"] = "disk"
        env["SDL_DISKAUDIOFILE"] = audio
        program = Program(binary, [], xserver, env, scratch)
        program.key("Return")
        wait_until(lambda: os.path.exists(os.path.join(scratch, "UMBRAX.INI")), 30, "the start")
        program.type("2000")
        program.key("Return", "Return")  # the year, the automatic Delta-T: the search
        # The stop at the first eclipse sounds the neutral signal.
        wait_until(lambda: len(sounding_parts(read_samples(audio))) >= 1
                   if os.path.exists(audio) else False, 60, "the stop signal")
        time.sleep(1.0)
        program.key("ctrl+F1")  # save the settings: the rising confirmation
        wait_until(lambda: len(sounding_parts(read_samples(audio))) >= 2, 30, "the confirmation")
        time.sleep(0.5)
        program.key("alt+x")
        program.wait_exit(30)
    finally:
        xserver.stop()
    samples = read_samples(audio)
    parts = sounding_parts(samples)
    if len(parts) != 2:
        fail("expected two signals, heard %d: %r" % (len(parts), parts))
    (n0, n1), (r0, r1) = parts
    neutral = frequency(samples, n0, n1)
    print("neutral: %.1f Hz for %.0f ms" % (neutral, 1000.0 * (n1 - n0) / RATE))
    if abs(neutral - 925) > 15:
        fail("the neutral signal is %.1f Hz, not 925" % neutral)
    if not 60 <= 1000.0 * (n1 - n0) / RATE <= 500:
        fail("the neutral signal lasts %.0f ms" % (1000.0 * (n1 - n0) / RATE))
    # The sweep in five slices: each higher than the one before, from about
    # 500 Hz to about 1000 Hz and never outside.
    slices = [frequency(samples, r0 + (r1 - r0) * k // 5, r0 + (r1 - r0) * (k + 1) // 5)
              for k in range(5)]
    print("rising sweep over %.0f ms: %s Hz" % (1000.0 * (r1 - r0) / RATE,
                                               ", ".join("%.0f" % f for f in slices)))
    whole = frequency(samples, r0, r1)
    # 51 steps of 5 ms: 255 ms, longer on a busy machine whose sleeps
    # overrun; a sweep that waits for frames between its steps took seconds.
    if not 150 <= 1000.0 * (r1 - r0) / RATE <= 1000:
        fail("the sweep lasts %.0f ms" % (1000.0 * (r1 - r0) / RATE))
    if not (slices[0] < 680 and slices[-1] > 820):
        fail("the sweep does not run from about 500 to about 1000 Hz")
    if any(b < a - 20 for a, b in zip(slices, slices[1:])):
        fail("the sweep does not rise")
    if min(slices) < 480 or max(slices) > 1020 or not 600 < whole < 900:
        fail("the sweep leaves 500..1000 Hz")


def case_map_click(binary, scratch):
    xserver = XServer()
    audio = os.path.join(scratch, "audio.raw")
    places = os.path.join(scratch, "ORT.DAT")
    try:
        env = plain_env(scratch)
        # The signals tell when the program has stopped and saved.
        env["SDL_AUDIODRIVER"] = "disk"
        env["SDL_DISKAUDIOFILE"] = audio
        program = Program(binary, [], xserver, env, scratch)
        # A click on the title screen does nothing.
        program.click(346, 84)
        program.key("Return")
        wait_until(lambda: os.path.exists(os.path.join(scratch, "UMBRAX.INI")), 30, "the start")
        program.type("1999")
        program.key("Return", "Return")
        wait_until(lambda: len(sounding_parts(read_samples(audio))) >= 1
                   if os.path.exists(audio) else False, 60, "the stop signal")
        time.sleep(0.5)
        program.key("ctrl+Return")  # the observing place
        time.sleep(0.5)
        program.key("F3")
        time.sleep(0.5)
        program.type("Klick")
        program.key("Return")  # a new name: the longitude is asked
        time.sleep(1.0)
        program.click(320, 440)  # below the map: nothing
        time.sleep(0.3)
        # Map pixel (346, 84): 16.67 degrees east, 48.00 north.
        program.click(346, 84)
        time.sleep(1.0)
        program.type("1")
        program.key("Return")  # the zone; the panel offers to save
        time.sleep(1.0)
        program.key("shift+F3")
        wait_until(lambda: os.path.exists(places) and b"Klick" in open(places, "rb").read(), 30,
                   "ORT.DAT with the place")
        time.sleep(0.5)
        program.key("alt+x")
        program.wait_exit(30)
    finally:
        xserver.stop()
    lines = open(places, "rb").read().split(b"\r\n")
    entry = [l for l in lines if l.startswith(b"Klick")]
    if len(entry) != 1:
        fail("ORT.DAT holds %r" % lines)
    fields = entry[0].split()
    print("saved: %s" % entry[0].decode("cp437"))
    if fields[1:] != [b"16.670", b"48.000", b"1.0"]:
        fail("the clicked place is saved as %r, not 16.670 48.000 1.0" % fields[1:])


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    case, binary = sys.argv[1], os.path.abspath(sys.argv[2])
    cases = {"no_display": case_no_display, "user_dir": case_user_dir,
             "disk_audio": case_disk_audio, "map_click": case_map_click}
    if case not in cases:
        print("unknown case " + case)
        return 2
    scratch = tempfile.mkdtemp(prefix="umbrax-window-")
    try:
        try:
            cases[case](binary, scratch)
        except subprocess.CalledProcessError as error:
            said = error.stderr or ""
            if isinstance(said, bytes):
                said = said.decode("utf-8", "replace")
            fail("%s ended with exit status %d %s" % (
                " ".join(error.cmd), error.returncode, said.strip()))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
