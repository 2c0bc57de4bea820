#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
"""Clicks the game's buttons at known times and keeps the clock of a recording growing meanwhile.

Spawning a click tool for each click costs 15 to 30 ms on a loaded machine before the click even
exists, so the clicks come from this one process through the X server's test extension. Each click's
time is read just before the press is sent, so a delay measured from it is never shorter than the
real one. The recording's clock is the earliest (time - bytes held / byte rate) seen: bytes are
written after they play, and the size is read before the time, so every sample errs late and the
earliest is the closest.

  timed_clicks.py RECORDING BYTES_PER_SEC GAP X,Y[:TIMES] ...
Clicks each X,Y (absolute screen pixels) TIMES times (default 1), GAP seconds apart. Prints the
recording's start, then one line per click with its time; all on the recording's clock's epoch.
"""
import ctypes
import os
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtest = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

recording, byte_rate, gap = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
targets = []
for arg in sys.argv[4:]:
    place, _, times = arg.partition(":")
    x, y = (int(v) for v in place.split(","))
    targets += [(x, y)] * int(times or 1)

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("timed_clicks.py: cannot open the display")
screen = x11.XDefaultScreen(display)

recording_start = float("inf")


def watch_recording(until):
    global recording_start
    while True:
        held = os.stat(recording).st_size
        now = time.time()
        if held > 0:
            recording_start = min(recording_start, now - held / byte_rate)
        if now >= until:
            return
        time.sleep(0.005)


clicks = []
for x, y in targets:
    xtest.XTestFakeMotionEvent(display, screen, x, y, 0)
    x11.XSync(display, 0)
    clicks.append(time.time())
    xtest.XTestFakeButtonEvent(display, 1, 1, 0)
    xtest.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XSync(display, 0)
    watch_recording(clicks[-1] + gap)

print(f"{recording_start:.6f}")
for at in clicks:
    print(f"{at:.6f}")
