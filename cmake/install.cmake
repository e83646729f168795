# Install rules and the Debian packages, in one place.
#
# Component "programmes": tri_choix and tri_demo with their manual pages,
# which need the C and C++ runtimes only. Component "bench": tri_bench and its
# page, which also need Google Benchmark's shared library.

include(GNUInstallDirs)

set(TRI_PACKAGE_MAINTAINER "tri developers <tri@localhost>"
    CACHE STRING "Maintainer field of the Debian packages")

# Manual pages carry the project's version.
set(tri_pages tri_choix tri_demo)
if(TRI_BUILD_BENCH)
  list(APPEND tri_pages tri_bench)
endif()
# They are installed compressed, as Debian keeps them.
find_program(TRI_GZIP gzip REQUIRED)
set(tri_pages_gz)
foreach(page IN LISTS tri_pages)
  set(roff ${PROJECT_BINARY_DIR}/man/${page}.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.1.in ${roff} @ONLY)
  add_custom_command(OUTPUT ${roff}.gz
                     COMMAND ${TRI_GZIP} -9 -n -c ${roff} > ${roff}.gz
                     DEPENDS ${roff}
                     COMMENT "Compressing ${page}.1")
  list(APPEND tri_pages_gz ${roff}.gz)
endforeach()
add_custom_target(tri_man ALL DEPENDS ${tri_pages_gz})

install(TARGETS tri_choix tri_demo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programmes)
install(FILES ${PROJECT_BINARY_DIR}/man/tri_choix.1.gz ${PROJECT_BINARY_DIR}/man/tri_demo.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT programmes)
if(TRI_BUILD_BENCH)
  install(TARGETS tri_bench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT bench)
  install(FILES ${PROJECT_BINARY_DIR}/man/tri_bench.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT bench)
endif()

set(CPACK_PACKAGE_NAME tri)
set(CPACK_PACKAGE_VENDOR "tri developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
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
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PROGRAMMES_PACKAGE_NAME tri)
set(CPACK_DEBIAN_PROGRAMMES_DESCRIPTION
    "tri_choix fills a table of values from the C library's unseeded rand(),
sorts it by insertion, quick or merge sort and prints it in a fixed
bracketed line format; tri_demo shows the three sorts on lists of 100
values. Outputs are byte for byte the same from run to run.")
set(CPACK_DEBIAN_BENCH_PACKAGE_NAME tri-bench)
set(CPACK_DEBIAN_BENCH_DESCRIPTION
    "tri_bench, benchmarks of the sorts of the tri package against the C++
standard library: it times insertion, quick and merge sort beside std::sort and
std::stable_sort on eight input shapes, with Google Benchmark.")
include(CPack)
