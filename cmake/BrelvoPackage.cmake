# The Debian package: "cpack -G DEB" in the build tree (or
# scripts/build-package.sh) writes brelvo_<version>_amd64.deb. Its
# dependencies are computed from the programs by dpkg-shlibdeps (dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brelvo)
set(CPACK_PACKAGE_VENDOR "Brelvo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for CNC machining programs (G-code and GCMC)")
set(CPACK_PACKAGE_DESCRIPTION
"Brelvo edits G-code and GCMC programs with colouring and code tips,
checks G-code with its own interpreter that reports every error and warning
with its line, draws the tool path in 3D with lengths and the estimated
machining time, simulates the cut, converts GCMC programs with the GCMC
compiler and transforms G-code text (arithmetic, expressions, rotation).
It never drives a machine.
.
The package also holds brelvo-check, the interpreter on the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brelvo developers <brelvo@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The 3D view renders through Mesa when no other OpenGL driver is present.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
