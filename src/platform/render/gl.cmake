# The OpenGL renderer: draws each collected RenderFrame and the UI canvases over it
# in the desktop window (GL 3.3 core or GLES 3.0, functions through libepoxy).
torre_module(torre_render_gl
  SOURCES
    gl_program.cpp gl_shaders.cpp gl_mesh_cache.cpp gl_textures.cpp gl_scene_target.cpp gl_text_atlas.cpp gl_ui_painter.cpp
    gl_world_text.cpp gl_renderer.cpp gl_imgui_layer.cpp
  DEPS torre_render torre_ui torre_text torre_desktop torre_device torre_core PkgConfig::EPOXY PkgConfig::IMGUI
       SDL2::SDL2 glm::glm)
