# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Cross build for 64-bit big-endian s390x with Debian's cross compiler; the tests run under the
# user-mode emulator on the multiarch libc6:s390x and libstdc++6:s390x (the cross C library lacks
# the iconv modules that give the rules their code page 932). GoogleTest comes from the multiarch
# libgtest-dev:s390x.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x)
