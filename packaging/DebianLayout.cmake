# Run by CPack in the package's staging folder, after the install and before the package is
# made: Debian's layout of what `cmake --install` puts in share/doc and share/man. Debian wants
# a copyright file (the licence in its machine-readable form), a changelog, and every manual
# page and changelog compressed with gzip -9n (no name or time stamp, so builds are repeatable).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${root}/${CPACK_TAMBERLO_DOCDIR})

# The licence's terms, one space in, an empty line as " .", under the copyright header.
file(READ ${CPACK_TAMBERLO_LICENSE} licence)
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
configure_file(${CPACK_TAMBERLO_DEBIAN}/copyright.in ${doc}/copyright @ONLY)
file(APPEND ${doc}/copyright " ${terms}\n")
# The copyright file holds the licence now.
file(REMOVE ${doc}/LICENSE)

file(COPY_FILE ${CPACK_TAMBERLO_DEBIAN}/changelog ${doc}/changelog)
file(GLOB_RECURSE manual_pages ${root}/${CPACK_TAMBERLO_MANDIR}/*)
foreach(file ${doc}/changelog ${manual_pages})
    execute_process(COMMAND gzip -9n ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
