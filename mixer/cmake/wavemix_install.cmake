# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Installs the mixer as a library of its own, in the install component "wavemix":
#   lib/libwavemix.a, lib/libwavemix_platform.a   the mixer and the platform layers it stands on
#   lib/libwavemix_sdl.a                          the SDL2 wave output (the only part needing SDL2;
#                                                 not built with ZERU_WITH_SDL=OFF)
#   include/wavemix/...                           headers, included as "wavemix/WaveMix.h"
#   lib/cmake/wavemix/                            find_package(wavemix CONFIG [COMPONENTS sdl])
#   lib/pkgconfig/wavemix.pc, wavemix-sdl.pc
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(wavemix_include_dir "${CMAKE_INSTALL_INCLUDEDIR}")
set(wavemix_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/wavemix")

install(TARGETS wavemix wavemix_platform EXPORT wavemixTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT wavemix
  FILE_SET HEADERS DESTINATION "${wavemix_include_dir}" COMPONENT wavemix)
install(EXPORT wavemixTargets NAMESPACE wavemix:: DESTINATION "${wavemix_package_dir}" COMPONENT wavemix)
set(wavemix_pc_files wavemix)
if(TARGET wavemix_sdl)
  install(TARGETS wavemix_sdl EXPORT wavemixSdlTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT wavemix
    FILE_SET HEADERS DESTINATION "${wavemix_include_dir}" COMPONENT wavemix)
  install(EXPORT wavemixSdlTargets NAMESPACE wavemix:: DESTINATION "${wavemix_package_dir}" COMPONENT wavemix)
  list(APPEND wavemix_pc_files wavemix-sdl)
endif()

configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/wavemixConfig.cmake.in"
  "${CMAKE_CURRENT_BINARY_DIR}/wavemixConfig.cmake"
  INSTALL_DESTINATION "${wavemix_package_dir}")
write_basic_package_version_file("${CMAKE_CURRENT_BINARY_DIR}/wavemixConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/wavemixConfig.cmake" "${CMAKE_CURRENT_BINARY_DIR}/wavemixConfigVersion.cmake"
  DESTINATION "${wavemix_package_dir}" COMPONENT wavemix)

# The .pc files find the prefix from their own folder, so the tree can be installed anywhere
# (cmake --install --prefix) and moved afterwards.
file(RELATIVE_PATH wavemix_pc_prefix "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" wavemix_pc_prefix "${wavemix_pc_prefix}")
foreach(pc ${wavemix_pc_files})
  configure_file("${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in" "${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc" @ONLY)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig" COMPONENT wavemix)
endforeach()
