# What the Debian package and software centres read besides the programs,
# made at configure time from the files that hold each fact:
#   changelog.gz   the top entry of CHANGELOG.md, in Debian's form
#   copyright      machine-readable (DEP-5): LICENSE's terms, and those of
#                  the fonts the programs embed (from THIRD-PARTY.md)
#   NAME.metainfo.xml   AppStream, with the release of the top entry
# and, at build time, the manual page of geometry-demos from its --help
# (help2man).
set(metadata_dir ${CMAKE_BINARY_DIR}/package_metadata)
file(MAKE_DIRECTORY ${metadata_dir})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/THIRD-PARTY.md ${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
  ${PROJECT_SOURCE_DIR}/packaging/copyright.in)

# The top entry of CHANGELOG.md: "## [VERSION] - DATE", then its lines up to
# the next entry. Its version must be the project's.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(entry_version "")
set(entry_lines "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## \\[([^]]+)\\] - ([0-9-]+)$")
    if(entry_version)
      break()
    endif()
    set(entry_version ${CMAKE_MATCH_1})
    set(DEMOS_RELEASE_DATE ${CMAKE_MATCH_2})
  elseif(entry_version)
    list(APPEND entry_lines "${line}")
  endif()
endforeach()
if(NOT entry_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The top entry of CHANGELOG.md is '${entry_version}', "
                      "the project's version ${PROJECT_VERSION}: add its entry")
endif()

# Debian's form: "### Added" as "  [ Added ]", "- " items as "  * ", their
# continuation lines under the item's text.
set(debian_changelog "${DEMOS_PACKAGE} (${PROJECT_VERSION}) unstable; urgency=medium\n")
foreach(line IN LISTS entry_lines)
  if(line MATCHES "^### (.*)$")
    string(APPEND debian_changelog "\n  [ ${CMAKE_MATCH_1} ]\n")
  elseif(line MATCHES "^- (.*)$")
    string(APPEND debian_changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  (.*)$")
    string(APPEND debian_changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
execute_process(COMMAND date -u -R -d "${DEMOS_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(APPEND debian_changelog "\n -- ${DEMOS_MAINTAINER}  ${release_time}\n")
file(WRITE ${metadata_dir}/changelog "${debian_changelog}")
# Compressed as policy asks: the most, without a name or time inside.
execute_process(COMMAND gzip -9nc INPUT_FILE ${metadata_dir}/changelog
                OUTPUT_FILE ${metadata_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)

# A text as a DEP-5 field's continuation lines: each line indented by one
# space, an empty one as " .".
function(dep5_text text out)
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()
# LICENSE's terms, without its title and copyright line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" license "${license}")
dep5_text("${license}" DEMOS_EXPAT_TEXT)
# The fonts' licence: the first fenced block after its heading in
# THIRD-PARTY.md.
file(READ ${PROJECT_SOURCE_DIR}/THIRD-PARTY.md third_party)
string(FIND "${third_party}" "\n## Liberation fonts" start)
if(start EQUAL -1)
  message(FATAL_ERROR "THIRD-PARTY.md has no section on the Liberation fonts")
endif()
string(SUBSTRING "${third_party}" ${start} -1 third_party)
string(REGEX MATCH "\n```\n([^`]*)\n```" fonts "${third_party}")
dep5_text("${CMAKE_MATCH_1}" DEMOS_FONTS_TEXT)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${metadata_dir}/copyright @ONLY)

set(DEMOS_METAINFO_ID org.geometry_demos.geometry_demos)
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${metadata_dir}/${DEMOS_METAINFO_ID}.metainfo.xml @ONLY)
