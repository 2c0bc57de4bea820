# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# The Debian 12 packages the project needs, sourced by ./run and ./test.
# The release preset ./run builds configures the tests too, so GoogleTest is a build package.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config gettext qt6-base-dev libsdl2-dev fonts-ipafont-gothic fonts-ipafont-mincho qt6-wayland libgtest-dev libgmock-dev)
TEST_PACKAGES=(clang libclang-rt-14-dev xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon weston qt6-wayland at-spi2-core gir1.2-atspi-2.0 python3-gi)
# Two X11 window managers the window's place is checked under (tests/played_game/full_screen_place_test.sh).
TEST_PACKAGES+=(openbox xfwm4)
# The Debian packages (debian/) and their checks: the build, lintian, blhc and autopkgtest.
TEST_PACKAGES+=(debhelper fakeroot lintian blhc autopkgtest reuse git i18nspector)
# The Qt-free parts on big-endian s390x (cross compiler, tests under the user-mode emulator) and
# on 32-bit x86 (cross compiler, tests run natively); GoogleTest of each from Debian's multiarch,
# and the emulated tests' C and C++ libraries (install-deps.sh pins them to the host's versions).
TEST_PACKAGES+=(qemu-user g++-s390x-linux-gnu g++-i686-linux-gnu libgtest-dev:s390x libgtest-dev:i386 libc6:s390x libstdc++6:s390x libc6:i386 libstdc++6:i386)
# The 32-bit build's file tests on 64-bit inode numbers (tests/inode64): a FUSE file system.
TEST_PACKAGES+=(fuse3 libfuse3-dev)
