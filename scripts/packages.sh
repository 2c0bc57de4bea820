# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# The Debian 12 packages the project needs, sourced by ./run and ./test.
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libsdl2-dev fonts-ipafont-gothic fonts-ipafont-mincho qt6-wayland)
TEST_PACKAGES=(libgtest-dev libgmock-dev clang libclang-rt-14-dev xvfb xauth xdotool x11-utils imagemagick desktop-file-utils appstream dpkg-dev pulseaudio pulseaudio-utils pipewire pipewire-pulse wireplumber dbus-daemon weston qt6-wayland at-spi2-core gir1.2-atspi-2.0 python3-gi)
# The Debian packages (debian/) and their checks: the build, lintian, blhc and autopkgtest.
TEST_PACKAGES+=(debhelper fakeroot lintian blhc autopkgtest reuse git)
