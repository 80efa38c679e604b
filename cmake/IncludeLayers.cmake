# The layers of engine/ and game/, lowest first. A folder's files include only folders of lower layers and
# its library links only libraries of lower layers; folders on one line are peers and use neither each other.
# A file belongs to the deepest folder listed here that holds it; a new folder needs its line here.
# Engine folders all sit below game folders, so engine/ never includes game/.
set(MR_INCLUDE_LAYERS
  "engine/core"
  "engine/input engine/tween engine/audio engine/anim engine/physics engine/nav engine/spline engine/render
   engine/services/http engine/services/haptics engine/services/notifications"
  "engine/camera engine/ui engine/services/ads engine/services/analytics"
  "engine/platform"
  "engine/services/review"
  "game/core"
  "game/combat game/feedback"
  "game/board game/services"
  "game/run"
  "game/art game/screens"
  "game/rewards"
  "game/scenes")

# Sets <out> to the listed folder holding the relative path <path>, or to "" when none does.
function(_mr_layer_folder path out)
  get_filename_component(dir "${path}" DIRECTORY)
  while(dir AND NOT DEFINED _mr_layer_of_${dir})
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()

macro(_mr_read_layers)
  set(_mr_index 0)
  set(_mr_folders)
  foreach(_mr_line IN LISTS MR_INCLUDE_LAYERS)
    string(REGEX REPLACE "[ \t\n]+" ";" _mr_members "${_mr_line}")
    foreach(_mr_folder IN LISTS _mr_members)
      if(_mr_folder)
        set(_mr_layer_of_${_mr_folder} ${_mr_index})
        list(APPEND _mr_folders ${_mr_folder})
      endif()
    endforeach()
    math(EXPR _mr_index "${_mr_index} + 1")
  endforeach()
endmacro()

# Appends to <out> one line per include of <root>/engine and <root>/game that breaks the layers.
function(mr_check_include_layers root out)
  _mr_read_layers()
  set(found)
  file(GLOB_RECURSE sources RELATIVE ${root} ${root}/engine/* ${root}/game/*)
  list(FILTER sources INCLUDE REGEX "\\.(h|hpp|cpp|inl)$")
  list(SORT sources)
  foreach(src IN LISTS sources)
    _mr_layer_folder("${src}" from)
    if(NOT from)
      list(APPEND found "${src} lies in no folder of the layer list")
      continue()
    endif()
    file(STRINGS ${root}/${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
      if(inc MATCHES "^\\.\\./|/\\.\\./")
        list(APPEND found "${src} includes ${inc}: name it from the project root")
        continue()
      endif()
      if(NOT inc MATCHES "^(engine|game|app|studio|tests|bench|fuzz)/")
        continue()
      endif()
      _mr_layer_folder("${inc}" to)
      if(to STREQUAL from)
        continue()
      elseif(NOT to)
        list(APPEND found "${src} includes ${inc}, which lies in no folder of the layer list")
      elseif(NOT _mr_layer_of_${to} LESS _mr_layer_of_${from})
        list(APPEND found "${src} includes ${inc}: ${from} may not use ${to}")
      endif()
    endforeach()
  endforeach()
  set(${out} ${${out}} ${found} PARENT_SCOPE)
endfunction()

# Appends to <out> a line per library of a listed folder that links a library of its own or a higher layer,
# and per folder with more than one library. Call it once every target is defined.
function(mr_check_link_layers root out)
  _mr_read_layers()
  set(found)
  foreach(folder IN LISTS _mr_folders)
    if(NOT IS_DIRECTORY ${root}/${folder} OR NOT EXISTS ${root}/${folder}/CMakeLists.txt)
      continue()
    endif()
    get_property(targets DIRECTORY ${root}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    set(libraries)
    foreach(t IN LISTS targets)
      get_target_property(type ${t} TYPE)
      if(type MATCHES "_LIBRARY$")
        list(APPEND libraries ${t})
      endif()
    endforeach()
    list(LENGTH libraries count)
    if(count GREATER 1)
      list(JOIN libraries ", " names)
      list(APPEND found "${folder} builds more than one library (${names})")
    endif()
    foreach(t IN LISTS libraries)
      get_target_property(links ${t} LINK_LIBRARIES)
      get_target_property(interface_links ${t} INTERFACE_LINK_LIBRARIES)
      set(deps ${links} ${interface_links})
      list(REMOVE_DUPLICATES deps)
      foreach(dep IN LISTS deps)
        if(NOT TARGET "${dep}")
          continue()
        endif()
        get_target_property(imported ${dep} IMPORTED)
        if(imported)
          continue()
        endif()
        get_target_property(dep_dir ${dep} SOURCE_DIR)
        file(RELATIVE_PATH dep_rel ${root} ${dep_dir})
        _mr_layer_folder("${dep_rel}/x" to)
        if(to STREQUAL folder)
          continue()
        elseif(NOT to OR NOT _mr_layer_of_${to} LESS _mr_layer_of_${folder})
          list(APPEND found "${t} (${folder}) links ${dep} (${dep_rel})")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} ${${out}} ${found} PARENT_SCOPE)
endfunction()

# As a script: cmake -DROOT=<tree> -P IncludeLayers.cmake checks the includes of that tree.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  set(errors)
  mr_check_include_layers(${ROOT} errors)
  if(errors)
    list(JOIN errors "\n  " text)
    message(FATAL_ERROR "The include layers are broken:\n  ${text}")
  endif()
endif()
