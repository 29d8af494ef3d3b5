# What "cmake --install" puts in place, and the Debian package CPack makes of
# it ("cpack --preset deb"; scripts/release.sh makes the whole release):
#   lib/geometry-demos/       the eleven programs and the launcher, which
#                             starts the programs beside it
#   bin/geometry-demos        the launcher, as a command
#   share/man/man1/           its manual page, from its --help
#   share/applications/, share/icons/hicolor/128x128/apps/
#                             the desktop entry and its icon (the overlap of
#                             two polygons, from the gallery)
#   share/metainfo/           what software centres list (AppStream)
#   share/doc/geometry-demos/ the README and the gallery, the licence,
#                             THIRD-PARTY.md, and the package's copyright and
#                             changelog
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/package_metadata.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plane-geometry demonstrations for teaching")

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
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY.md
              ${metadata_dir}/copyright ${metadata_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${DEMOS_PACKAGE})
install(FILES ${metadata_dir}/${DEMOS_METAINFO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, from what the command says to --help and --version, run
# under the name it is installed as.
find_program(HELP2MAN help2man)
if(HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  set(man_page ${metadata_dir}/${DEMOS_PACKAGE}.1.gz)
  file(CREATE_LINK ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/launcher ${metadata_dir}/${DEMOS_PACKAGE} SYMBOLIC)
  add_custom_command(OUTPUT ${man_page}
    COMMAND ${HELP2MAN} --no-info --section=1 --source=${DEMOS_PACKAGE}
            "--name=${CPACK_PACKAGE_DESCRIPTION_SUMMARY}" --output=${metadata_dir}/${DEMOS_PACKAGE}.1
            ${metadata_dir}/${DEMOS_PACKAGE}
    COMMAND gzip -9nf ${metadata_dir}/${DEMOS_PACKAGE}.1
    DEPENDS launcher
    COMMENT "The manual page of ${DEMOS_PACKAGE}"
    VERBATIM)
  add_custom_target(man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "No manual page: help2man is missing, or the programs cannot run here")
endif()

set(CPACK_PACKAGE_NAME ${DEMOS_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Lines of at most 80 characters, as Debian's policy asks of the description.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Eleven small programs, each a window with a geometric construction to drag,\n"
  "watch or step through: the cross product, the angle between vectors,\n"
  "perpendiculars, the circumscribed circle, a line from its distance and\n"
  "normal, a line meeting a circle, segment crossings and distances, points in\n"
  "a polygon and the overlap of two polygons. A launcher lists them.")
set(CPACK_PACKAGE_CONTACT "${DEMOS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DEMOS_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
