# What "cmake --install" puts in place, and the Debian package CPack makes of
# it ("cpack --preset deb"):
#   lib/geometry-demos/       the eleven programs and the launcher, which
#                             starts the programs beside it
#   bin/geometry-demos        the launcher, as a command
#   share/applications/, share/icons/hicolor/128x128/apps/
#                             the desktop entry and its icon (the overlap of
#                             two polygons, from the gallery)
#   share/doc/geometry-demos/ the README and the gallery
include(GNUInstallDirs)

set(DEMOS_PACKAGE geometry-demos)
set(DEMOS_PROGRAM_DIR lib/${DEMOS_PACKAGE})

get_property(demo_programs GLOBAL PROPERTY DEMO_PROGRAMS)
install(TARGETS ${demo_programs} RUNTIME DESTINATION ${DEMOS_PROGRAM_DIR})

file(CREATE_LINK ../${DEMOS_PROGRAM_DIR}/launcher ${CMAKE_BINARY_DIR}/${DEMOS_PACKAGE} SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/${DEMOS_PACKAGE} DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${DEMOS_PACKAGE}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${DEMOS_PACKAGE}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DEMOS_PACKAGE})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/gallery DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DEMOS_PACKAGE})

set(CPACK_PACKAGE_NAME ${DEMOS_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plane-geometry demonstrations for teaching")
set(CPACK_PACKAGE_DESCRIPTION
    "Eleven small programs, each a window with a geometric construction to drag, watch or step through: the cross product, the angle between vectors, perpendiculars, the circumscribed circle, a line from its distance and normal, a line meeting a circle, segment crossings and distances, points in a polygon and the overlap of two polygons. A launcher lists them.")
set(CPACK_PACKAGE_CONTACT "Geometry demonstrations <geometry-demos@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
