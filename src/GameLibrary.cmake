# Stored progress sits below every other game module and needs only the engine, so it builds
# apart and cannot reach up into the flow, the interface or the actors.
sa_library(sa_progress SOURCES ${CMAKE_CURRENT_LIST_DIR}/progress/Progress.cpp DEPS sa_engine)

# One library of every other game module: the managers call each other across modules (the cycles
# live in .cpp files), which separate static libraries could not link.
set(SA_GAME_MODULES core aiming targets stages camera ui audio services access_sdk bot)
set(SA_GAME_SOURCES)
foreach(module IN LISTS SA_GAME_MODULES)
  file(GLOB_RECURSE module_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${module}/*.cpp)
  list(APPEND SA_GAME_SOURCES ${module_sources})
endforeach()
list(SORT SA_GAME_SOURCES)
sa_library(sa_game SOURCES ${SA_GAME_SOURCES}
  DEPS sa_art sa_progress sa_engine sa_tween sa_physics sa_animation sa_ui sa_input sa_render sa_render_components sa_audio sa_vcam sa_cutscene sa_device)
