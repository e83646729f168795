# Run by CPack after it writes the packages (CPACK_POST_BUILD_SCRIPTS), with
# CPACK_PACKAGE_FILES naming them.
#
# A .deb is an ar archive of debian-binary, control.tar.gz and data.tar.*;
# CPack gives each member the mode of the file it made for it, which the
# umask of the build decides (0664 under umask 0002). Every member's mode is
# written 100644 here, as dpkg-deb writes it, so that the packages' bytes do
# not depend on the umask. The tar archives inside already carry modes of
# their own (install()'s, and 0755 for directories).
#
# An ar member's header is 60 bytes: name (16), time (12), owner (6),
# group (6), mode (8, octal), size (10, decimal) and "`\n"; its data follow,
# padded to an even length.

find_program(TRI_DD dd REQUIRED)
foreach(paquet IN LISTS CPACK_PACKAGE_FILES)
  if(NOT paquet MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${paquet}" taille)
  file(READ "${paquet}" magie LIMIT 8)
  if(NOT magie STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${paquet} is not an ar archive")
  endif()
  set(entete 8)
  set(membres 0)
  while(entete LESS taille)
    math(EXPR champ_taille "${entete} + 48")
    file(READ "${paquet}" longueur OFFSET ${champ_taille} LIMIT 10)
    string(STRIP "${longueur}" longueur)
    if(NOT longueur MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${paquet}: no member size at byte ${champ_taille}")
    endif()
    math(EXPR champ_mode "${entete} + 40")
    execute_process(COMMAND printf "100644  "
                    COMMAND ${TRI_DD} "of=${paquet}" bs=1 "seek=${champ_mode}" conv=notrunc status=none
                    COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR entete "${entete} + 60 + ${longueur} + ${longueur} % 2")
    math(EXPR membres "${membres} + 1")
  endwhile()
  if(NOT membres EQUAL 3)
    message(FATAL_ERROR "${paquet} holds ${membres} members, not debian-binary, control and data")
  endif()
endforeach()
