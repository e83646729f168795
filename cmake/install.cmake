# Install rules and the Debian packages, in one place.
#
# Component "programmes": tri_choix, tri_demo and tri_trace with their manual
# pages, which need the C and C++ runtimes only. Component "bench": tri_bench and its
# page, which also need Google Benchmark's shared library.

include(GNUInstallDirs)

# Modes written out, never left to the umask of whoever builds: directories
# 0755 (the default of install() and CPack otherwise follows the umask, and a
# umask of 0002 makes them group-writable), files 0644 and programs 0755
# (install()'s own defaults).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(TRI_PACKAGE_MAINTAINER "tri developers <tri@localhost>"
    CACHE STRING "Maintainer field of the Debian packages")

# Manual pages carry the project's version.
set(tri_programmes tri_choix tri_demo)
if(TRI_BUILD_TRACE)
  list(APPEND tri_programmes tri_trace)
endif()
set(tri_pages ${tri_programmes})
if(TRI_BUILD_BENCH)
  list(APPEND tri_pages tri_bench)
endif()
# They are installed compressed, as Debian keeps them.
find_program(TRI_GZIP gzip REQUIRED)
set(tri_pages_gz)
foreach(page IN LISTS tri_pages)
  set(roff ${PROJECT_BINARY_DIR}/man/${page}.1)
  if(page STREQUAL "tri_trace")
    # Its lists of the sorts are made from the trace's descriptions at build
    # time (tri_trace/manuel.cpp).
    configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${roff}.in @ONLY)
    add_custom_command(OUTPUT ${roff}
                       COMMAND tri_manuel ${roff}.in ${roff}
                       DEPENDS tri_manuel ${roff}.in
                       COMMENT "Writing the sorts' lists into ${page}.1"
                       VERBATIM)
  else()
    configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${roff} @ONLY)
  endif()
  add_custom_command(OUTPUT ${roff}.gz
                     COMMAND ${TRI_GZIP} -9 -n -c ${roff} > ${roff}.gz
                     DEPENDS ${roff}
                     COMMENT "Compressing ${page}.1")
  list(APPEND tri_pages_gz ${roff}.gz)
endforeach()
add_custom_target(tri_man ALL DEPENDS ${tri_pages_gz})

# The changelog's newest entry names this version: the changes not yet
# released are written under it, and ship with it.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md tri_entree REGEX "^## [0-9]" LIMIT_COUNT 1)
if(NOT tri_entree MATCHES "^## ${PROJECT_VERSION} ")
  message(FATAL_ERROR "CHANGELOG.md starts with '${tri_entree}', not with version ${PROJECT_VERSION}")
endif()

# The changelog goes with each package in the form Debian reads, compressed.
set(tri_changelog ${PROJECT_BINARY_DIR}/changelog)
set(tri_changelog_gz ${tri_changelog}.gz)
add_custom_command(OUTPUT ${tri_changelog_gz}
                   COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                           ${PROJECT_NAME} "${TRI_PACKAGE_MAINTAINER}" > ${tri_changelog}
                   COMMAND ${TRI_GZIP} -9 -n -c ${tri_changelog} > ${tri_changelog_gz}
                   DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/packaging/changelog.sh
                   VERBATIM
                   COMMENT "Writing the changelog")
add_custom_target(tri_changelog ALL DEPENDS ${tri_changelog_gz})

# A package's binaries are stripped as Debian strips them: symbols, and the
# sections no program needs at run time (.comment, .note).
option(TRI_DEBIAN_STRIP "Strip installed programs as Debian does" OFF)
find_program(TRI_STRIP NAMES strip)

# tri_installer(COMPONENT PACKAGE TARGETS...): the programs, their manual pages
# and the package's documentation, as one package's files.
function(tri_installer composant paquet)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${composant})
  foreach(programme IN LISTS ARGN)
    install(FILES ${PROJECT_BINARY_DIR}/man/${programme}.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${composant})
    if(TRI_DEBIAN_STRIP)
      install(CODE "execute_process(COMMAND \"${TRI_STRIP}\" --remove-section=.comment --remove-section=.note
                                            --strip-unneeded
                                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${programme}\"
                                    COMMAND_ERROR_IS_FATAL ANY)"
              COMPONENT ${composant})
    endif()
  endforeach()
  set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/${paquet})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${paquet}.copyright DESTINATION ${doc} RENAME copyright
          COMPONENT ${composant})
  install(FILES ${tri_changelog_gz} DESTINATION ${doc} COMPONENT ${composant})
endfunction()

tri_installer(programmes tri ${tri_programmes})
if(TARGET tri_trace)
  # tri_trace(1) points to the description of its JSON form, and to its schema.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/trace-format.md ${PROJECT_SOURCE_DIR}/docs/trace.schema.json
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tri COMPONENT programmes)
endif()
if(TRI_BUILD_BENCH)
  tri_installer(bench tri-bench tri_bench)
endif()

# Reproducible packages: every file time in them is SOURCE_DATE_EPOCH, which
# CPack reads when it writes the archives; without one in the environment, the
# day of the newest changelog entry (midnight UTC).
string(REGEX MATCH "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]" tri_jour "${tri_entree}")
execute_process(COMMAND date -u -d "${tri_jour}" +%s
                OUTPUT_VARIABLE tri_epoque OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
set(tri_options_cpack ${PROJECT_BINARY_DIR}/CPackOptions.cmake)
file(CONFIGURE OUTPUT ${tri_options_cpack} CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @tri_epoque@)
endif()
]] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${tri_options_cpack})
# The modes of the archive members of each .deb, set apart from the umask.
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_modes.cmake)

set(CPACK_PACKAGE_NAME tri)
set(CPACK_PACKAGE_VENDOR "tri developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's synopsis is the first line of its own description: an empty
# summary keeps CPack from putting the project's in front of both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL programmes)
if(TRI_BUILD_BENCH)
  list(APPEND CPACK_COMPONENTS_ALL bench)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAMMES_PACKAGE_NAME tri)
set(CPACK_DEBIAN_PROGRAMMES_DESCRIPTION
    "classic sorts on pseudo-random tables, step by step
tri_choix fills a table of values from the C library's unseeded rand(),
sorts it by insertion, quick or merge sort and prints it in a fixed
bracketed line format; tri_demo shows those three sorts on lists of 100
values. tri_trace shows every step of each of its classic sorts (heap sort
among them), with exact counts checked against the analysis, in four forms:
text for a terminal, a step diagram (SVG), JSON, and a self-contained HTML
page that plays the steps. It also grades a class's answers step by step.
Outputs are byte for byte the same from run to run.")
set(CPACK_DEBIAN_BENCH_PACKAGE_NAME tri-bench)
set(CPACK_DEBIAN_BENCH_DESCRIPTION
    "benchmarks of the tri sorts against the C++ standard library and pdqsort
tri_bench times the sorts of the tri package (insertion, quick, merge and
heap sort among them) beside std::sort, std::stable_sort, std::sort_heap,
pdqsort (Orson Peters' pattern-defeating quick sort, zlib licence,
compiled in from its header) and Highway's vectorised quick sort, and
beside the memory floor of one pass over the table per level, on named
input shapes (random, ascending, descending and others), and the table
line beside printf, with Google Benchmark.")
include(CPack)
