# Checks that the includes of a source tree point down its layers:
#   cmake -DSOURCE_DIR=<tree with src/> -DPLATFORM_MODULES="base|log|…" -P CheckLayers.cmake
# - a platform module includes platform headers only, and of those only its own and those of the
#   modules before it in PLATFORM_MODULES (the dependency order the build adds them in);
# - the art module includes the platform and itself only;
# - nothing in src/ outside app/ includes a header of app/.
# Every offending include is printed with its file; the script fails when there is one.

if(NOT SOURCE_DIR OR NOT PLATFORM_MODULES)
  message(FATAL_ERROR "layers: give -DSOURCE_DIR and -DPLATFORM_MODULES")
endif()
string(REPLACE "|" ";" modules "${PLATFORM_MODULES}")
set(src "${SOURCE_DIR}/src")

# The platform module a path below src/platform/ belongs to: the longest listed folder that
# holds it ("render/components/LineRenderer.h" is render/components, "render/gl/…" is render).
function(platform_module_of path out)
  set(best "")
  foreach(module IN LISTS modules)
    string(LENGTH "${module}" length)
    string(LENGTH "${best}" bestLength)
    if(path MATCHES "^${module}/" AND length GREATER bestLength)
      set(best "${module}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(problems 0)
function(report file header why)
  file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
  message("layers: ${shown} includes \"${header}\": ${why}")
  math(EXPR count "${problems} + 1")
  set(problems ${count} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources "${src}/*.h" "${src}/*.cpp")
list(SORT sources)
foreach(file IN LISTS sources)
  file(RELATIVE_PATH relative "${src}" "${file}")
  string(REGEX MATCH "^[^/]+" layer "${relative}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(layer STREQUAL "platform")
      if(NOT header MATCHES "^platform/")
        report("${file}" "${header}" "the engine includes nothing of the game or the app")
        continue()
      endif()
      string(REGEX REPLACE "^platform/" "" from "${relative}")
      string(REGEX REPLACE "^platform/" "" to "${header}")
      platform_module_of("${from}" fromModule)
      platform_module_of("${to}" toModule)
      list(FIND modules "${fromModule}" fromIndex)
      list(FIND modules "${toModule}" toIndex)
      if(toIndex LESS 0)
        report("${file}" "${header}" "no platform module holds it")
      elseif(fromIndex GREATER_EQUAL 0 AND toIndex GREATER fromIndex)
        report("${file}" "${header}" "${fromModule} sits below ${toModule}")
      endif()
    elseif(layer STREQUAL "art")
      if(NOT header MATCHES "^(platform|art)/")
        report("${file}" "${header}" "the game's art builds on the engine alone")
      endif()
    elseif(NOT layer STREQUAL "app" AND header MATCHES "^app/")
      report("${file}" "${header}" "only the app includes the app")
    endif()
  endforeach()
endforeach()

if(problems GREATER 0)
  message(FATAL_ERROR "layers: ${problems} include(s) point up the layers")
endif()
message("layers: every include of ${src} points down")
