// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Starts a program and watches the X server from outside: prints the milliseconds from the start
// of the process to the mapping of its first top-level window, then, after letting it settle,
// ends it and prints its peak resident set in kilobytes.
//   map_clock <settle milliseconds> <program> [arguments...]
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char* argv[]) {
  if (argc < 3) {
    fprintf(stderr, "usage: map_clock <settle ms> <program> [arguments...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "map_clock: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const double start = Now();
  pid_t child = fork();
  if (child == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  double mapped = -1;
  const double deadline = start + 20000;
  while (mapped < 0 && Now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && mapped < 0) mapped = Now() - start;
    }
    if (mapped < 0) usleep(200);
  }
  usleep((useconds_t)atoi(argv[1]) * 1000);
  kill(child, SIGTERM);
  int status;
  struct rusage usage;
  wait4(child, &status, 0, &usage);
  printf("%.1f %ld\n", mapped, usage.ru_maxrss);
  XCloseDisplay(display);
  return mapped < 0;
}
