cmake_minimum_required(VERSION 3.25)
# Each file of the game includes only files of its own layer or the layers below it, and only the
# engine layer includes SDL or tinyxml2. Run as: cmake -DROOT=<source dir> -P CheckLayers.cmake
#
# Layers, bottom to top:
#   0 platform/                       the engine layer
#   1 frame/ (but start-up)           sound, cursor, text and sprite helpers, settings and profiles
#   2 gui/                            the toolkit
#   3 minigames/ registry             the mini-game interface and registry the level context holds
#   4 play/ and hud/                  a level: they reach each other through the level context
#   5 minigames/ (the games)          each mini-game and story scene
#   6 screens/                        the front-end screens
#   7 start-up in frame/              registers every window type and mini-game
set(start AppCommands EngineSettings GameMain Globals ScriptFunctions WinMain)
set(registry MiniGameBase MiniGameManager)

# Sets `out` to the layer of a source path relative to ROOT, or -1 for files outside the game.
function(layer_of path out)
  get_filename_component(stem ${path} NAME_WE)
  set(l -1)
  if(path MATCHES "^platform/")
    set(l 0)
  elseif(path MATCHES "^frame/")
    if(stem IN_LIST start)
      set(l 7)
    else()
      set(l 1)
    endif()
  elseif(path MATCHES "^gui/")
    set(l 2)
  elseif(path MATCHES "^minigames/")
    if(stem IN_LIST registry)
      set(l 3)
    else()
      set(l 5)
    endif()
  elseif(path MATCHES "^(play|hud)/")
    set(l 4)
  elseif(path MATCHES "^screens/")
    set(l 6)
  endif()
  set(${out} ${l} PARENT_SCOPE)
endfunction()

set(failures "")
file(GLOB_RECURSE files RELATIVE ${ROOT}
  ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp ${ROOT}/frame/*.h ${ROOT}/frame/*.cpp
  ${ROOT}/gui/*.h ${ROOT}/gui/*.cpp ${ROOT}/minigames/*.h ${ROOT}/minigames/*.cpp
  ${ROOT}/play/*.h ${ROOT}/play/*.cpp ${ROOT}/hud/*.h ${ROOT}/hud/*.cpp
  ${ROOT}/screens/*.h ${ROOT}/screens/*.cpp)
foreach(f ${files})
  layer_of(${f} from)
  file(STRINGS ${ROOT}/${f} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+/[^\"]+)\"")
      layer_of(${CMAKE_MATCH_1} to)
      if(to GREATER from)
        list(APPEND failures "${f} (layer ${from}) reaches up to layer ${to}: ${line}")
      endif()
    endif()
    if(from GREATER 0 AND line MATCHES "[<\"](SDL[A-Za-z0-9_/]*\\.h|tinyxml2\\.h)[>\"]")
      list(APPEND failures "${f} includes an engine library header: ${line}")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
