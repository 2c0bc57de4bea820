# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Installs the mixer as a library of its own, in the install component "wavemix":
#   lib/libwavemix.so.1 (and .so)   the mixer and the platform layers it stands on, shared
#   lib/libwavemix_sdl.a            the SDL2 wave output (the only part needing SDL2; a static
#                                   archive on the shared library; not built with ZERU_WITH_SDL=OFF)
#   include/wavemix/...             headers, included as "wavemix/WaveMix.h"
#   lib/cmake/wavemix/              find_package(wavemix CONFIG [COMPONENTS sdl])
#   lib/pkgconfig/wavemix.pc, wavemix-sdl.pc
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(wavemix_include_dir "${CMAKE_INSTALL_INCLUDEDIR}")
set(wavemix_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/wavemix")

# wavemix::platform names the same library: the platform layers are part of it.
add_library(wavemix_platform_installed INTERFACE)
target_link_libraries(wavemix_platform_installed INTERFACE wavemix_shared)
set_target_properties(wavemix_platform_installed PROPERTIES EXPORT_NAME platform)

install(TARGETS wavemix_shared wavemix_platform_installed EXPORT wavemixTargets
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT wavemix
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

# The .pc files name the prefix the tree is installed into (cmake --install --prefix, else the
# configured one), written when it is installed: so that pkg-config recognises the system's own
# folders and leaves them out, and a program's own -L options come first.
foreach(folder libdir includedir)
  string(TOUPPER "${folder}" upper)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${upper}}")
    set(wavemix_pc_${folder} "${CMAKE_INSTALL_${upper}}")
  else()
    set(wavemix_pc_${folder} "\${prefix}/${CMAKE_INSTALL_${upper}}")
  endif()
endforeach()
# The prefix is filled in at install time.
set(wavemix_pc_prefix "@wavemix_pc_prefix@")
foreach(pc ${wavemix_pc_files})
  configure_file("${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in" "${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc.in" @ONLY)
  install(CODE "
    set(wavemix_pc_prefix \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc.in\" \"${CMAKE_CURRENT_BINARY_DIR}/installed/${pc}.pc\" @ONLY)"
    COMPONENT wavemix)
  install(FILES "${CMAKE_CURRENT_BINARY_DIR}/installed/${pc}.pc"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig" COMPONENT wavemix)
endforeach()
