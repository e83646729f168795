# cmake -DSOURCE=web -DSORTIE=page_modele.h -P page.cmake
#
# Builds the page of tri_trace --format=html from its sources: the styles and
# the scripts go inside the HTML, which is then cut where the trace's data
# goes. The two halves are written as C++ raw string literals.
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
# The scripts, in the order web/page.scripts lists them.
file(STRINGS ${SOURCE}/page.scripts noms)
set(script "")
foreach(nom IN LISTS noms)
  if(EXISTS ${SOURCE}/${nom})
    file(READ ${SOURCE}/${nom} texte)
    string(APPEND script "${texte}\n")
  endif()
endforeach()
string(REPLACE "/* @TRI_STYLE@ */" "${style}" page "${page}")
string(REPLACE "// @TRI_SCRIPT@" "${script}" page "${page}")
string(FIND "${page}" "\"@TRI_DATA@\"" coupure)
if(coupure LESS 0)
  message(FATAL_ERROR "${SOURCE}/page.html has no \"@TRI_DATA@\"")
endif()
string(SUBSTRING "${page}" 0 ${coupure} avant)
math(EXPR suite "${coupure} + 12")
string(SUBSTRING "${page}" ${suite} -1 apres)
set(delimiteur "tri_page")
string(FIND "${page}" ")${delimiteur}\"" conflit)
if(NOT conflit LESS 0)
  message(FATAL_ERROR "the page holds the end of the raw string delimiter )${delimiteur}\"")
endif()
file(WRITE ${SORTIE}.tmp
     "// Made by cmake/page.cmake from web/: do not edit.\n"
     "#pragma once\n\n"
     "// The page up to the trace's data, and after it.\n"
     "inline constexpr char kPageAvant[] = R\"${delimiteur}(${avant})${delimiteur}\";\n"
     "inline constexpr char kPageApres[] = R\"${delimiteur}(${apres})${delimiteur}\";\n")
file(COPY_FILE ${SORTIE}.tmp ${SORTIE} ONLY_IF_DIFFERENT)
