# SPDX-License-Identifier: MIT
# The documents every installation carries, and the Debian package (CPack's DEB generator,
# a native package whose version is the project's): scripts/package.sh builds it.
set(KALDORIX_MAINTAINER "The KALDORIX authors <kaldorix@example.org>")

install(FILES README.md CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian's changelog of a native package, from CHANGELOG.md, compressed without a time stamp
# so that two builds give the same bytes.
install(CODE "
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/packaging/debian-changelog.sh
                          ${CMAKE_SOURCE_DIR}/CHANGELOG.md \"${KALDORIX_MAINTAINER}\"
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL ${CMAKE_BINARY_DIR}/changelog.gz
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaldorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KALDORIX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "structural formulae and names of amphiboles")
# CPack puts the summary first and indents these lines; an empty line becomes " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KALDORIX computes the structural formulae of amphiboles from microprobe
analyses (cations on 23 oxygens over the T, C, B and A sites) by five
normalisation methods that estimate ferric iron, assigns each formula to its
group and names it under the 1978 nomenclature, and plots the classification
diagrams.

It is a full-screen terminal program with batch commands beside it that export
formulae, print formula tables and diagrams, and name whole tables of analyses
as TSV, CSV or JSON.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/kaldorix)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME kaldorix_${PROJECT_VERSION})
include(CPack)
