#!/usr/bin/env python3
"""Pass rate, CPU use and terminal bytes per second of the open live map.

Runs satwatch on a copy of the demo data in a detached tmux session (symbols
mode), opens the world map with W and measures, over SECONDS of wall time:
the program's CPU time (/proc), the bytes it writes to the terminal (tmux
pipe-pane), and the pass rate: a prediction started in the map advances by
timeStep (10 s) per pass, so the simulated clock shown in the table after
leaving the map tells how many passes ran.

usage: tools/measure_map.py BINARY [SECONDS] [-- extra satwatch arguments]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

binary = os.path.abspath(sys.argv[1])
seconds = float(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] != "--" else 10.0
extra = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "demo")
work = tempfile.mkdtemp(prefix="satwatch-measure-")
data = os.path.join(work, "demo")
shutil.copytree(source, data)
out = os.path.join(work, "terminal.bytes")
sock = "satwatch-measure-%d" % os.getpid()


def tmux(*args, capture=False):
    return subprocess.run(["tmux", "-L", sock, *args], check=True, text=True,
                          capture_output=capture).stdout


def pane():
    return tmux("capture-pane", "-p", capture=True)


def cpu(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def clock_seconds(text):
    m = re.search(r"21 JAN 18  (\d\d):(\d\d):(\d\d)", text)
    return None if m is None else int(m[1]) * 3600 + int(m[2]) * 60 + int(m[3])


cmd = " ".join([binary, "--dir", data, "--time", "2018-01-21T18:00:00Z", *extra])
tmux("new-session", "-d", "-x", "100", "-y", "40", "-e", "TERM=xterm-256color", cmd)
start = time.time()
try:
    for _ in range(200):
        if "stored satellites" in pane():
            break
        time.sleep(0.1)
    # The program, or the shell that runs it.
    pid = int(tmux("display", "-p", "#{pane_pid}", capture=True).strip())
    children = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True)
    if children.stdout.split():
        pid = int(children.stdout.split()[0])
    tmux("send-keys", "w")
    time.sleep(2)  # the map is read and drawn
    tmux("pipe-pane", "-o", "cat > " + out)
    time.sleep(0.5)
    size0, cpu0, wall0 = os.path.getsize(out), cpu(pid), time.time()
    time.sleep(seconds)
    size1, cpu1, wall1 = os.path.getsize(out), cpu(pid), time.time()
    tmux("send-keys", "v")
    started = time.time()
    time.sleep(seconds)
    tmux("send-keys", "q")
    left = time.time()
    shown = None
    for _ in range(50):
        shown = clock_seconds(pane())
        if shown is not None:
            break
        time.sleep(0.05)
    wall = wall1 - wall0
    simulated = shown - (18 * 3600 + (started - start))
    print("map open %.1f s: CPU %.1f %% of one core, %.0f terminal bytes/s" %
          (wall, 100 * (cpu1 - cpu0) / wall, (size1 - size0) / wall))
    print("prediction %.1f s: %.0f s simulated at 10 s per pass -> %.1f passes/s" %
          (left - started, simulated, simulated / 10 / (left - started)))
finally:
    subprocess.run(["tmux", "-L", sock, "kill-server"], capture_output=True)
    shutil.rmtree(work, ignore_errors=True)
