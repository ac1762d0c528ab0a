# shellcheck shell=bash
# What Qt for Windows is built from and where it is kept: one place, read by
# scripts/build-qt-windows (which builds it) and scripts/windows/* (which use it).
# The cache folder lies outside the tree and is named by the Qt version and a
# digest of the configuration, so a change of either builds a new one.
qt_windows_version=6.8.2
qt_windows_cache=${LOGIGRAM_CACHE:-/var/cache/logigram}
# Only what the program and its tests need: Core, Gui, Widgets, Test, the
# windows and offscreen platforms, the Windows styles and the ico image
# plugin. Debian's source leaves out the wintab headers, so tablet events go;
# the Direct2D platform and the JPEG and GIF readers are not used (without
# Direct2D, Qt 6.8.2 needs packaging/windows/qt-patches to build).
qt_windows_configure=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_pkg_config=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_direct2d=OFF
  -DFEATURE_jpeg=OFF
  -DFEATURE_gif=OFF
)
qt_windows_digest=$(printf '%s\n' "${qt_windows_configure[@]}" | sha256sum | cut -c1-10)
qt_windows_name=qt-$qt_windows_version-x86_64-w64-mingw32-$qt_windows_digest
# The built Qt (its prefix), as seen from the build machine.
qt_windows_prefix=$qt_windows_cache/$qt_windows_name
