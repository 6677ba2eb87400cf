#!/usr/bin/env python3
"""Pass rate, CPU use and terminal bytes per second of the open live map.

Runs satwatch on a copy of the demo data, opens the world map with W and
measures over SECONDS of wall time each:

  rest        the map standing open: CPU (% of one core, from /proc) and the
              bytes the program writes to the terminal per second;
  prediction  a prediction started in the map with V: the same, and the pass
              rate: the prediction advances by timeStep (10 s) per pass, so the
              simulated clock the table shows after leaving the map (Q) tells
              how many passes ran (over the phase less the 0.3 s the
              prediction button shows pressed);
  pointer     (displays on a pseudo-terminal only) the mouse moved over the
              map by SGR motion reports, one every 20 ms: CPU and bytes per
              second. In a pixel display, every half second, and during the
              prediction, the pointer moves once and the tool notes how long
              until the cells under it are sent again (median and worst).

Two terminals:

  tools/measure_map.py BINARY [SECONDS]
      a detached tmux session: the symbols display, as most users see it;
  tools/measure_map.py BINARY [SECONDS] --pty DISPLAY
      a pseudo-terminal this tool owns, answering the program's start-up
      queries like a terminal with that display: sixel, kitty, iterm2 (pixel
      pictures, --graphics terminal) or symbols.

--size COLUMNSxROWS sets the terminal's size (100x40 unless given).

Further satwatch arguments follow "--".
"""
import fcntl
import os
import re
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

COLUMNS, ROWS, CELL_WIDTH, CELL_HEIGHT = 100, 40, 10, 20
# The prediction button's press shows for this long after V, without passes.
BUTTON_PRESS = 0.3


def usage():
    print(__doc__.strip(), file=sys.stderr)
    sys.exit(2)


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def clock_seconds(text):
    found = re.findall(r"21 JAN 18  (\d\d):(\d\d):(\d\d)", text)
    if not found:
        return None
    h, m, s = found[-1]
    return int(h) * 3600 + int(m) * 60 + int(s)


def report(name, wall, cpu, nbytes):
    print("%-10s %5.1f s: CPU %5.1f %% of one core, %8.0f terminal bytes/s" %
          (name, wall, 100 * cpu / wall, nbytes / wall))


class Tmux:
    """The program in a detached tmux session, the pane's bytes piped to a file."""

    def __init__(self, command, work):
        self.sock = "satwatch-measure-%d" % os.getpid()
        self.out = os.path.join(work, "terminal.bytes")
        self.tmux("new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS),
                  "-e", "TERM=xterm-256color", " ".join(command))
        self.pid = None

    def tmux(self, *args, capture=False):
        return subprocess.run(["tmux", "-L", self.sock, *args], check=True, text=True,
                              capture_output=capture).stdout

    def screen(self):
        return self.tmux("capture-pane", "-p", capture=True)

    def started(self):
        # The program, or the shell that runs it.
        pid = int(self.tmux("display", "-p", "#{pane_pid}", capture=True).strip())
        children = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True)
        self.pid = int(children.stdout.split()[0]) if children.stdout.split() else pid
        self.tmux("pipe-pane", "-o", "cat > " + self.out)
        time.sleep(0.5)

    def send(self, key):
        self.tmux("send-keys", key)

    def byte_count(self):
        return os.path.getsize(self.out)

    def close(self):
        subprocess.run(["tmux", "-L", self.sock, "kill-server"], capture_output=True)


class Pty:
    """The program on a pseudo-terminal that answers like a terminal with the
    given display and counts every byte it receives."""

    ANSWERS = {
        # cell size, pixel mouse reports known, primary attributes
        "sixel": "\x1b[6;20;10t\x1b[?1016;2$y\x1b[?62;4;22c",
        "kitty": "\x1b[6;20;10t\x1b[?1016;2$y\x1b[?62;22c",
        "iterm2": "\x1b[6;20;10t\x1b[?1016;2$y\x1b[?62;22c",
        "symbols": "\x1b[?62;22c",
    }
    ENVIRONMENT = {"kitty": {"KITTY_WINDOW_ID": "1"}, "iterm2": {"TERM_PROGRAM": "iTerm.app"}}
    PICTURE_START = {"sixel": b"\x1bP", "kitty": b"\x1b_G", "iterm2": b"\x1b]1337;"}

    def __init__(self, command, display):
        self.display = display
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", ROWS, COLUMNS, COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT))
        env = {k: v for k, v in os.environ.items()
               if k in ("PATH", "HOME", "LANG", "LC_ALL", "USER")}
        env["TERM"] = "xterm-256color"
        env.update(self.ENVIRONMENT.get(display, {}))
        graphics = "symbols" if display == "symbols" else "terminal"
        self.proc = subprocess.Popen(command + ["--graphics", graphics], stdin=slave,
                                     stdout=slave, stderr=slave, env=env, start_new_session=True,
                                     preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.master = master
        self.pid = self.proc.pid
        self.lock = threading.Lock()
        self.total = 0
        self.text = bytearray()  # the latest output, for the screen's texts
        self.dropped = 0  # bytes no longer in self.text
        self.arrivals = []  # (arrival time, total bytes after the read)
        self.answered = False
        self.running = True
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        while self.running:
            ready, _, _ = select.select([self.master], [], [], 0.1)
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            now = time.time()
            with self.lock:
                self.total += len(data)
                self.text += data
                self.arrivals.append((now, self.total))
                excess = len(self.text) - 2000000
                if excess > 0:
                    del self.text[:excess]
                    self.dropped += excess
                if not self.answered and b"\x1b[c" in self.text:
                    self.answered = True
                    os.write(self.master, self.ANSWERS[self.display].encode())

    def screen(self):
        with self.lock:
            return self.text.decode("utf-8", "replace")

    def started(self):
        pass

    def send(self, key):
        os.write(self.master, key.encode())

    def byte_count(self):
        with self.lock:
            return self.total

    def pointer_shown(self, since, x, y):
        """When the cell under pane pixel (x, y), reported 1-based, was next
        drawn by a picture (whole or part) sent after byte `since`, or None."""
        row, column = (y - 1) // CELL_HEIGHT + 1, (x - 1) // CELL_WIDTH + 1
        start = re.escape(self.PICTURE_START[self.display])
        size = {"sixel": rb'[^"]{0,20}"1;1;(\d+);(\d+)',
                "kitty": rb"[^;]*?c=(\d+),r=(\d+)",
                "iterm2": rb"[^:]*?width=(\d+);height=(\d+)"}[self.display]
        pixels = self.display == "sixel"
        pattern = re.compile(rb"\x1b\[(\d+);(\d+)H" + start + size)
        with self.lock:
            for m in pattern.finditer(self.text, max(0, since - self.dropped)):
                top, left, width, height = (int(v) for v in m.groups())
                if pixels:
                    width, height = width // CELL_WIDTH, height // CELL_HEIGHT
                if top <= row < top + height and left <= column < left + width:
                    end = self.dropped + m.end()
                    return next(t for t, total in self.arrivals if total >= end)
        return None

    def close(self):
        self.running = False
        if self.proc.poll() is None:
            self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        os.close(self.master)


def measure(terminal, seconds, phase):
    """CPU seconds and terminal bytes of the program over `seconds`."""
    size0, cpu0, wall0 = terminal.byte_count(), cpu_seconds(terminal.pid), time.time()
    phase(wall0 + seconds)
    size1, cpu1, wall1 = terminal.byte_count(), cpu_seconds(terminal.pid), time.time()
    return wall1 - wall0, cpu1 - cpu0, size1 - size0


def motion(x, y):
    """An SGR report of the mouse moved (no button) to pane pixel or cell x, y."""
    return "\x1b[<35;%d;%dM" % (x, y)


def main():
    args = sys.argv[1:]
    extra = []
    if "--" in args:
        extra = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    global COLUMNS, ROWS
    if "--size" in args:
        i = args.index("--size")
        size = re.fullmatch(r"(\d+)x(\d+)", args[i + 1]) if i + 1 < len(args) else None
        if not size:
            usage()
        COLUMNS, ROWS = int(size.group(1)), int(size.group(2))
        del args[i:i + 2]
    display = None
    if "--pty" in args:
        i = args.index("--pty")
        if i + 1 >= len(args) or args[i + 1] not in Pty.ANSWERS:
            usage()
        display = args[i + 1]
        del args[i:i + 2]
    if not args:
        usage()
    binary = os.path.abspath(args[0])
    seconds = float(args[1]) if len(args) > 1 else 10.0

    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "demo")
    work = tempfile.mkdtemp(prefix="satwatch-measure-")
    data = os.path.join(work, "demo")
    shutil.copytree(source, data)
    command = [binary, "--dir", data, "--time", "2018-01-21T18:00:00Z", *extra]
    start = time.time()
    terminal = Pty(command, display) if display else Tmux(command, work)
    try:
        for _ in range(200):
            if "stored satellites" in terminal.screen():
                break
            time.sleep(0.1)
        else:
            sys.exit("the main screen did not show")
        terminal.started()
        print("%s, %d x %d cells%s" % ("pseudo-terminal, " + display if display else
                                       "tmux, symbols", COLUMNS, ROWS,
                                       " of %d x %d pixels" % (CELL_WIDTH, CELL_HEIGHT)
                                       if display else ""))
        terminal.send("w")
        time.sleep(2)  # the map is read and drawn

        report("rest", *measure(terminal, seconds, lambda end: time.sleep(end - time.time())))

        pixels = display in ("sixel", "kitty", "iterm2")
        delays = []

        def probe(step):
            """Moves the pointer once over the map and waits for its cells."""
            x, y = 200 + step * 7 % 400, 200 + step * 3 % 200
            since, sent = terminal.byte_count(), time.time()
            terminal.send(motion(x, y))
            time.sleep(0.3)
            shown = terminal.pointer_shown(since, x, y)
            delays.append(None if shown is None else shown - sent)

        def report_pointer():
            if not delays:
                return
            seen = [d for d in delays if d is not None]
            print("           pointer's cell sent after a move: median %.1f ms, worst %.1f ms,"
                  " %d of %d moves" % (1000 * statistics.median(seen) if seen else -1,
                                       1000 * max(seen) if seen else -1, len(seen), len(delays)))
            delays.clear()

        if display:
            # The pointer crosses the map, one report every 20 ms, and every
            # half second moves once after a rest.
            left, top = (90, 50) if pixels else (8, 4)
            span = 600 if pixels else 80

            def pointer(end):
                step = 0
                while time.time() < end:
                    if pixels and step % 25 == 24:
                        time.sleep(0.2)
                        probe(step)
                    else:
                        terminal.send(motion(left + step % span, top + (100 if pixels else 10)))
                        time.sleep(0.02)
                    step += 1

            report("pointer", *measure(terminal, seconds, pointer))
            report_pointer()

        terminal.send("v")
        started = time.time()

        def prediction(end):
            step = 0
            while time.time() < end - 0.5:
                time.sleep(0.2)
                if pixels:
                    probe(step)
                step += 1
            time.sleep(max(0.0, end - time.time()))

        wall, cpu, nbytes = measure(terminal, seconds, prediction)
        terminal.send("q")
        left_at = time.time()
        report("prediction", wall, cpu, nbytes)
        report_pointer()
        shown = None
        for _ in range(100):
            time.sleep(0.05)
            shown = clock_seconds(terminal.screen()[-20000:])
            if shown is not None and shown > 18 * 3600 + 60:
                break
        if shown is None:
            sys.exit("the table's clock was not found after leaving the map")
        simulated = shown - (18 * 3600 + (started - start))
        passing = left_at - started - BUTTON_PRESS
        print("           %.0f s simulated at 10 s per pass in %.1f s -> %.1f passes/s" %
              (simulated, passing, simulated / 10 / passing))
    finally:
        terminal.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
