# cmake -DSOURCE=web -DMODULE=traceur.wasm -DCONSTANTES=constantes.js -DESBUILD=esbuild -DSORTIE=page_modele.h
#       -P page.cmake
#
cmake_minimum_required(VERSION 3.25)

# Builds the page of tri_trace --format=html from its sources: the styles,
# the constants made from the C++, the scripts (in the order of
# web/page.scripts) and the WebAssembly module, as base64 of
# its gzip, go inside the HTML; the scripts and the styles go in minified by
# esbuild (whitespace, comments and syntax; the page's global names are kept,
# since the tests read them); the Content-Security-Policy gets the hashes of the scripts
# and styles as they stand in the page. The page is then cut where its data
# goes, and both halves are written as C++ raw string literals.
#
# page.html holds these marks: /* @TRI_STYLE@ */, // @TRI_SCRIPT@,
# @TRI_MOTS@, @TRI_MODULE@, @TRI_CSP@ (the policy's whole text) and
# "@TRI_DATA@". The page's words (web/mots.json) go in as base64 of their
# gzip too, which web/langue.js reads, and so do the scripts (@TRI_SCRIPTS@),
# which web/chargeur.js, the one script the page runs as it stands at
# @TRI_SCRIPT@, unpacks and runs: the policy holds the hashes of both.

# Base64 of the bytes written as hexadecimal digits in `hex`, into `sortie`.
function(base64 hex sortie)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" longueur)
  # 1500 bytes at a time, so that every cut is from a short string.
  set(morceau 3000)
  set(resultat "")
  set(debut 0)
  while(debut LESS longueur)
    string(SUBSTRING "${hex}" ${debut} ${morceau} bloc)
    string(LENGTH "${bloc}" n)
    set(k 0)
    while(k LESS n)
      string(SUBSTRING "${bloc}" ${k} 6 groupe)
      string(LENGTH "${groupe}" g)
      # A last group of one or two bytes is filled with zeros and padded.
      if(g EQUAL 2)
        set(groupe "${groupe}0000")
        set(caracteres 2)
      elseif(g EQUAL 4)
        set(groupe "${groupe}00")
        set(caracteres 3)
      else()
        set(caracteres 4)
      endif()
      math(EXPR v "0x${groupe}")
      foreach(decalage IN ITEMS 18 12 6 0)
        if(caracteres GREATER 0)
          math(EXPR indice "(${v} >> ${decalage}) & 63")
          string(SUBSTRING "${alphabet}" ${indice} 1 c)
          string(APPEND resultat "${c}")
          math(EXPR caracteres "${caracteres} - 1")
        else()
          string(APPEND resultat "=")
        endif()
      endforeach()
      math(EXPR k "${k} + 6")
    endwhile()
    math(EXPR debut "${debut} + ${morceau}")
  endwhile()
  set(${sortie} "${resultat}" PARENT_SCOPE)
endfunction()

# The CSP source of a text: 'sha256-' and the base64 of its SHA-256.
function(empreinte texte sortie)
  string(SHA256 hex "${texte}")
  base64("${hex}" b64)
  set(${sortie} "'sha256-${b64}'" PARENT_SCOPE)
endfunction()

# The CSP sources of the contents of every element `balise` of the page
# whose opening tag matches `ouverture` (a regular expression).
function(empreintes page balise ouverture sortie)
  set(sources "")
  set(reste "${page}")
  while(TRUE)
    string(REGEX MATCH "${ouverture}" tag "${reste}")
    if(tag STREQUAL "")
      break()
    endif()
    string(FIND "${reste}" "${tag}" d)
    string(LENGTH "${tag}" l)
    math(EXPR d "${d} + ${l}")
    string(SUBSTRING "${reste}" ${d} -1 reste)
    string(FIND "${reste}" "</${balise}>" f)
    string(SUBSTRING "${reste}" 0 ${f} contenu)
    empreinte("${contenu}" source)
    list(APPEND sources "${source}")
    string(SUBSTRING "${reste}" ${f} -1 reste)
  endwhile()
  list(JOIN sources " " sources)
  set(${sortie} "${sources}" PARENT_SCOPE)
endfunction()

# `texte` minified by esbuild as `chargeur` (js or css, its extension), into
# `sortie`. The scripts are one classic script, so esbuild renames no
# top-level name; its output depends on the text and its own version only.
function(minifie texte chargeur sortie)
  set(fichier ${SORTIE}.${chargeur})
  file(WRITE ${fichier} "${texte}")
  execute_process(COMMAND ${ESBUILD} ${fichier} --minify --charset=utf8 --legal-comments=none
                          --log-level=warning
                  OUTPUT_VARIABLE resultat ERROR_VARIABLE erreurs RESULT_VARIABLE statut)
  if(NOT statut EQUAL 0 OR resultat STREQUAL "")
    message(FATAL_ERROR "esbuild could not minify the page's ${chargeur} (${statut}):\n${erreurs}")
  endif()
  file(REMOVE ${fichier})
  set(${sortie} "${resultat}" PARENT_SCOPE)
endfunction()

# Writes `texte` as raw string literals of at most 30000 bytes each, cut at
# line ends where a piece has one (the base64 line is ASCII and cut anywhere),
# into the C++ array `nom`.
function(litteraux nom texte delimiteur sortie)
  set(limite 30000)
  set(corps "")
  string(LENGTH "${texte}" longueur)
  while(longueur GREATER 0)
    string(SUBSTRING "${texte}" 0 ${limite} piece)
    string(LENGTH "${piece}" l)
    if(l LESS longueur)
      string(FIND "${piece}" "\n" fin REVERSE)
      if(fin GREATER 0)
        math(EXPR l "${fin} + 1")
        string(SUBSTRING "${texte}" 0 ${l} piece)
      endif()
    endif()
    string(APPEND corps "    R\"${delimiteur}(${piece})${delimiteur}\",\n")
    string(SUBSTRING "${texte}" ${l} -1 texte)
    math(EXPR longueur "${longueur} - ${l}")
  endwhile()
  set(${sortie} "inline constexpr std::string_view ${nom}[] = {\n${corps}};\n" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
# The styles go in without their comments and indentation, as the scripts
# (none of their strings holds "/*" or spans lines).
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" style "${style}")
string(REGEX REPLACE "\n[ \t]+" "\n" style "${style}")
string(REGEX REPLACE "\n\n+" "\n" style "${style}")
# The constants made from the C++ (wasm/constantes.cpp), then the scripts, in
# the order web/page.scripts lists them.
file(STRINGS ${SOURCE}/page.scripts noms)
foreach(nom IN LISTS noms)
  # A name mistyped would build a page without that script's logic.
  if(NOT EXISTS ${SOURCE}/${nom})
    message(FATAL_ERROR "page.scripts lists ${nom}, which is not in ${SOURCE}")
  endif()
endforeach()
if(NOT EXISTS "${CONSTANTES}")
  message(FATAL_ERROR "the page's constants '${CONSTANTES}' are missing: wasm/constantes.cpp makes them")
endif()
file(READ ${CONSTANTES} script)
string(APPEND script "\n")
foreach(nom IN LISTS noms)
  file(READ ${SOURCE}/${nom} texte)
  string(APPEND script "${texte}\n")
endforeach()
if(NOT ESBUILD)
  message(FATAL_ERROR "page.cmake needs -DESBUILD, the esbuild that minifies the page")
endif()
minifie("${script}" js script)
minifie("${style}" css style)
file(READ ${SOURCE}/chargeur.js chargeur)
minifie("${chargeur}" js chargeur)
# The module goes in as gzip (a third of its size), which the page's
# DecompressionStream reads; the gzip header's time, bytes 4 to 7, is set to
# zero so that the same module always makes the same page.
file(ARCHIVE_CREATE OUTPUT ${SORTIE}.wasm.gz PATHS ${MODULE} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
file(READ ${SORTIE}.wasm.gz module HEX)
string(SUBSTRING "${module}" 0 8 entete)
string(SUBSTRING "${module}" 16 -1 flux)
base64("${entete}00000000${flux}" module)
file(ARCHIVE_CREATE OUTPUT ${SORTIE}.mots.gz PATHS ${SOURCE}/mots.json FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
file(READ ${SORTIE}.mots.gz mots HEX)
string(SUBSTRING "${mots}" 0 8 entete)
string(SUBSTRING "${mots}" 16 -1 flux)
base64("${entete}00000000${flux}" mots)
file(WRITE ${SORTIE}.scripts.js "${script}")
file(ARCHIVE_CREATE OUTPUT ${SORTIE}.scripts.gz PATHS ${SORTIE}.scripts.js FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
file(READ ${SORTIE}.scripts.gz scripts HEX)
file(REMOVE ${SORTIE}.scripts.js ${SORTIE}.scripts.gz)
string(SUBSTRING "${scripts}" 0 8 entete)
string(SUBSTRING "${scripts}" 16 -1 flux)
base64("${entete}00000000${flux}" scripts)

foreach(marque IN ITEMS "/* @TRI_STYLE@ */" "// @TRI_SCRIPT@" "@TRI_SCRIPTS@" "@TRI_MOTS@" "@TRI_MODULE@" "@TRI_CSP@"
                        "\"@TRI_DATA@\"")
  string(FIND "${page}" "${marque}" position)
  if(position LESS 0)
    message(FATAL_ERROR "${SOURCE}/page.html has no ${marque}")
  endif()
endforeach()
string(REPLACE "/* @TRI_STYLE@ */" "${style}" page "${page}")
string(REPLACE "// @TRI_SCRIPT@" "${chargeur}" page "${page}")
string(REPLACE "@TRI_SCRIPTS@" "${scripts}" page "${page}")
string(REPLACE "@TRI_MODULE@" "${module}" page "${page}")
string(REPLACE "@TRI_MOTS@" "${mots}" page "${page}")

# Only the scripts that run need a hash: the data, the words and the module are typed
# blocks, which the browser never runs.
empreintes("${page}" script "<script>|<script type=\"module\">" scripts)
# The scripts that the loader runs, as it sets them.
empreinte("${script}" deballes)
string(APPEND scripts " ${deballes}")
empreintes("${page}" style "<style>" styles)
set(politique "default-src 'none'; script-src ${scripts} 'wasm-unsafe-eval'; style-src ${styles}; ")
string(APPEND politique "form-action 'none'; base-uri 'none'")
string(REPLACE "@TRI_CSP@" "${politique}" page "${page}")

string(FIND "${page}" "\"@TRI_DATA@\"" coupure)
string(SUBSTRING "${page}" 0 ${coupure} avant)
math(EXPR suite "${coupure} + 12")
string(SUBSTRING "${page}" ${suite} -1 apres)
set(delimiteur "tri_page")
string(FIND "${page}" ")${delimiteur}\"" conflit)
if(NOT conflit LESS 0)
  message(FATAL_ERROR "the page holds the end of the raw string delimiter )${delimiteur}\"")
endif()
litteraux(kPageAvant "${avant}" ${delimiteur} avant)
litteraux(kPageApres "${apres}" ${delimiteur} apres)
file(WRITE ${SORTIE}.tmp
     "// Made by cmake/page.cmake from web/ and the WebAssembly module: do not edit.\n"
     "#pragma once\n\n"
     "#include <string_view>\n\n"
     "// The page up to the trace's data, and after it, in pieces that compilers\n"
     "// take as string literals.\n"
     "${avant}${apres}")
file(COPY_FILE ${SORTIE}.tmp ${SORTIE} ONLY_IF_DIFFERENT)
