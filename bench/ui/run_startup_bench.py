#!/usr/bin/env python3
"""Start-up benchmark of DesktopVarnok against a minimal Qt dialog program.

Measures, for each program, the wall time from starting the process to its
first painted window and the process's peak resident memory, on Qt's
offscreen platform and on an X server (Xvfb), and prints the medians and the
ratios DesktopVarnok / minimal dialog. The goal is a ratio of at most 1.3 for
both. The minimal dialog is empty and as large as DesktopVarnok's window; a
second yardstick, the same dialog with one line of text, shows what loading
fonts costs any window that shows text, and is reported for information.

Both programs end themselves right after their first paint when
VARNOK_STARTUP_PROBE is set (platform/ui/startup_probe.h). Preferences go to
a temporary configuration folder, never the user's.

Usage: bench/ui/run_startup_bench.py [--build-dir build] [--runs 21]
       [--platforms offscreen,xvfb]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GOAL = 1.3


def start_xvfb():
    """Starts Xvfb on a free display; returns (process, display)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
         "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


def run_once(command, env):
    """Runs the program once; returns (ms to first paint, KiB, window size)."""
    started = time.time_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    output = process.stdout.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    for line in output.splitlines():
        if line.startswith("first-paint-ns "):
            fields = line.split()
            return ((int(fields[1]) - started) / 1e6, usage.ru_maxrss,
                    fields[2])
    sys.exit(f"{command[0]} ended ({process.returncode}) without painting a "
             "window")


def programs(bin_dir, env):
    """The commands measured, by label; the yardsticks get our window size."""
    ours = [os.path.join(bin_dir, "DesktopVarnok")]
    size = run_once(ours, env)[2]
    minimal = [os.path.join(bin_dir, "minimal_dialog"), "--size", size]
    return {"DesktopVarnok": ours, "empty dialog": minimal,
            "dialog with text": minimal + ["--text"]}


def measure(commands, env, runs):
    results = {label: ([], []) for label in commands}
    for command in commands.values():  # warm the file cache
        run_once(command, env)
    for _ in range(runs):
        for label, command in commands.items():  # interleaved: drifts hit all
            ms, kib, _ = run_once(command, env)
            results[label][0].append(ms)
            results[label][1].append(kib)
    return results


def report(platform, results):
    print(f"\n{platform}:")
    print(f"  {'program':<18}{'median ms':>11}{'min ms':>9}"
          f"{'median peak MiB':>17}")
    medians = {}
    for label, (times, memory) in results.items():
        medians[label] = (statistics.median(times), statistics.median(memory))
        print(f"  {label:<18}{medians[label][0]:>11.1f}{min(times):>9.1f}"
              f"{medians[label][1] / 1024:>17.1f}")

    def ratios(yardstick):
        return (medians["DesktopVarnok"][0] / medians[yardstick][0],
                medians["DesktopVarnok"][1] / medians[yardstick][1])

    time_ratio, memory_ratio = ratios("empty dialog")
    met = time_ratio <= GOAL and memory_ratio <= GOAL
    print(f"  vs empty dialog: time {time_ratio:.2f}x, peak memory "
          f"{memory_ratio:.2f}x (goal <= {GOAL}x: {'met' if met else 'MISSED'})")
    time_ratio, memory_ratio = ratios("dialog with text")
    print(f"  vs dialog with text: time {time_ratio:.2f}x, peak memory "
          f"{memory_ratio:.2f}x")
    return met


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", default="build")
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("--platforms", default="offscreen,xvfb")
    args = parser.parse_args()

    bin_dir = os.path.join(args.build_dir, "bin")
    for name in ("DesktopVarnok", "minimal_dialog"):
        if not os.access(os.path.join(bin_dir, name), os.X_OK):
            sys.exit(f"{bin_dir}/{name} is missing; build it first")

    scratch = tempfile.mkdtemp(prefix="varnok-startup-")
    runtime = os.path.join(scratch, "runtime")
    os.mkdir(runtime, 0o700)
    base_env = dict(os.environ, VARNOK_STARTUP_PROBE="1",
                    XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                    XDG_RUNTIME_DIR=runtime)
    all_met = True
    try:
        for platform in args.platforms.split(","):
            env = dict(base_env)
            xvfb = None
            if platform == "offscreen":
                env["QT_QPA_PLATFORM"] = "offscreen"
            elif platform == "xvfb":
                xvfb, display = start_xvfb()
                env.update(QT_QPA_PLATFORM="xcb", DISPLAY=display)
            else:
                sys.exit(f"unknown platform {platform}")
            try:
                commands = programs(bin_dir, env)
                all_met &= report(platform,
                                  measure(commands, env, args.runs))
            finally:
                if xvfb:
                    xvfb.terminate()
                    xvfb.wait()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
