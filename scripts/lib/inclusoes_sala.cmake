# Refuses an include that climbs out of a foundation room by a path of its own.
#
#   cmake -DPASTA=<the room's folder> -DSALA=<room> -DCARIMBO=<file written on success> -P inclusoes_sala.cmake
#
# A room's include path holds only its own folder and those of the rooms below it, so an
# include that names a room ("foundation/<room>/<file>") compiles only when the room may use
# it. A path with "..", or an absolute one, gets past that: the compiler looks it up from the
# including file's own folder first ("../data/TTransacao.h" in config), or through a room's
# folder ("foundation/config/../data/..."). Every such include of the room's sources and
# headers is refused here, with its file and line, unless it is looked up in the including
# file's folder and stays inside the room. The build runs this before it compiles the room.

if(NOT PASTA OR NOT SALA OR NOT CARIMBO)
  message(FATAL_ERROR "inclusoes_sala.cmake: PASTA, SALA and CARIMBO are required")
endif()

cmake_path(NORMAL_PATH PASTA OUTPUT_VARIABLE pasta)
string(REGEX REPLACE "/$" "" pasta "${pasta}")
file(GLOB_RECURSE arquivos LIST_DIRECTORIES false ${pasta}/*.h ${pasta}/*.cpp)
list(SORT arquivos)

set(recusas)
foreach(arquivo ${arquivos})
  # one list item per line, empty ones included (";" and brackets would split or join items)
  file(READ ${arquivo} conteudo)
  string(REPLACE ";" "," conteudo "${conteudo}")
  string(REPLACE "[" "(" conteudo "${conteudo}")
  string(REPLACE "]" ")" conteudo "${conteudo}")
  string(REPLACE "\\" "/" conteudo "${conteudo}")
  string(REPLACE "\n" ";" linhas "${conteudo}")
  cmake_path(GET arquivo PARENT_PATH dir)
  file(RELATIVE_PATH nome ${pasta}/.. ${arquivo})
  set(numero 0)
  foreach(linha IN LISTS linhas)
    math(EXPR numero "${numero} + 1")
    if(NOT linha MATCHES "^[ \t]*#[ \t]*include(_next)?[ \t]*([<\"])([^>\"]*)[>\"]")
      continue()
    endif()
    string(STRIP "${CMAKE_MATCH_0}" diretiva)
    set(aspas "${CMAKE_MATCH_2}")
    set(caminho "${CMAKE_MATCH_3}")
    set(fora FALSE)
    if(IS_ABSOLUTE "${caminho}")
      set(fora TRUE)
    elseif(caminho MATCHES "(^|/)\\.\\.(/|$)")
      # looked up beside the including file (quotes only) and found there, inside the room;
      # anything else goes through the include path, past the room's folder
      set(alvo "${dir}/${caminho}")
      cmake_path(NORMAL_PATH alvo)
      string(FIND "${alvo}" "${pasta}/" inicio)
      if(NOT aspas STREQUAL "\"" OR NOT inicio EQUAL 0 OR NOT EXISTS "${alvo}")
        set(fora TRUE)
      endif()
    endif()
    if(fora)
      list(APPEND recusas "foundation/${nome}:${numero}: ${diretiva}")
    endif()
  endforeach()
endforeach()

if(recusas)
  list(JOIN recusas "\n  " texto)
  message(FATAL_ERROR "An include leaves the room ${SALA} by a path of its own:\n  ${texto}\n"
                      "Name a room below it instead (#include \"foundation/<room>/<file>\").")
endif()
file(TOUCH ${CARIMBO})
