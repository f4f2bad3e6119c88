# The world-object and impact-effect components of the ball folder. Included by this
# folder's CMakeLists.txt, which adds them to torre_ball; they need torre_core,
# torre_input, torre_physics, torre_animation, torre_render and torre_ui.
set(TORRE_BALL_WORLD_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/decal_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/destroy_when_above_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/destruccion_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/disable_when_above_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/duracion_pg_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eje_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/follow_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hide_if_outside_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/look_at_camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moneda_container.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moneda_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/monedas_pierde_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particulas_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plataforma_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer_extensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/salpicadura_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracking.cpp)
set(TORRE_BALL_WORLD_DEPS torre_core torre_input torre_physics torre_animation torre_render torre_ui)
