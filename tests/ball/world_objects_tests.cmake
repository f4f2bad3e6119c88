# Tests of the world-object and impact-effect components; included by this folder's
# CMakeLists.txt.
torre_test(torre_world_objects_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/decal_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/duracion_pg_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/eje_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/followers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/impact_effects_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/moneda_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plataforma_controller_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/renderer_extensions_test.cpp
  DEPS torre_ball)
