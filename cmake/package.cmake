# The package: its name, version (the project's own, project(... VERSION)),
# home and maintainer. A header for the code that shows them
# (demos_version.h, target demos_version); the variables for the install
# rules and the package's metadata.
set(DEMOS_PACKAGE geometry-demos)
set(DEMOS_HOMEPAGE https://geometry-demos.org/)
set(DEMOS_MAINTAINER "geometry-demos maintainers <maintainers@geometry-demos.org>")
configure_file(${CMAKE_CURRENT_LIST_DIR}/demos_version.h.in
               ${CMAKE_BINARY_DIR}/generated/demos_version.h @ONLY)
add_library(demos_version INTERFACE)
target_include_directories(demos_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
