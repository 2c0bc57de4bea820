# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Build for 32-bit x86 (Debian's i386: i686, SSE2 not assumed) with Debian's cross compiler. The
# tests run natively on an x86-64 host, on the multiarch libc6:i386 and libstdc++6:i386 (the cross
# C library lacks the iconv modules that give the rules their code page 932). GoogleTest comes from
# the multiarch libgtest-dev:i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
