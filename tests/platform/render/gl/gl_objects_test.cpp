// The GL objects the renderer holds stay as many while meshes come and go, the render
// scale changes, a world text changes and pictures are shot: an object made every frame
// and never deleted shows here in a few frames, long before it shows as memory.
#include <epoxy/gl.h>

#include <string>

#include "gl_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/picture.h"
#include "platform/render/text_mesh.h"

namespace {

using namespace platform;

struct LiveObjects {
  int buffers = 0;
  int vertexArrays = 0;
  int textures = 0;
  int framebuffers = 0;
  int renderbuffers = 0;
};

// The live objects of one kind: every name below a freshly made one that GL still knows.
int CountLive(void (*make)(GLsizei, GLuint*), void (*remove)(GLsizei, const GLuint*), GLboolean (*known)(GLuint)) {
  GLuint probe = 0;
  make(1, &probe);
  int live = 0;
  for (GLuint name = 1; name < probe; ++name) live += known(name) == GL_TRUE;
  remove(1, &probe);
  return live;
}

LiveObjects CountLiveObjects() {
  return {CountLive(glGenBuffers, glDeleteBuffers, glIsBuffer),
          CountLive(glGenVertexArrays, glDeleteVertexArrays, glIsVertexArray),
          CountLive(glGenTextures, glDeleteTextures, glIsTexture),
          CountLive(glGenFramebuffers, glDeleteFramebuffers, glIsFramebuffer),
          CountLive(glGenRenderbuffers, glDeleteRenderbuffers, glIsRenderbuffer)};
}

class GlObjectsTest : public testing_support::GlTest {};

TEST_F(GlObjectsTest, StayAsManyWhileMeshesTextsScalesAndPicturesChange) {
  Camera* camera = AddMainCamera({0, 6, -6}, Color(0.1f, 0.6f, 0.3f, 1));
  camera->transform().SetLocalEulerAngles({45, 0, 0});
  const auto material = Material::Create("ring", Color(1, 0, 0), ShaderKind::Lit);
  auto* label = GameObject::Create("PlusScore")->AddComponent<TextMesh>();
  label->fontSize = 60;
  label->characterSize = 0.5f;
  GameObject* ring = nullptr;
  const float scales[] = {1.0f, 0.5f, 0.75f};

  LiveObjects warm;
  constexpr int kWarmFrames = 6;
  constexpr int kFrames = 60;
  for (int frame = 1; frame <= kFrames; ++frame) {
    // A mesh of its own each frame, as a ring made for a new level; the last one goes.
    if (ring) Destroy(ring);
    ring = GameObject::Create("ring");
    const RingSectorShape shape{.innerRadius = 1, .outerRadius = 2.5f, .angle = 30.0f + static_cast<float>(frame)};
    ring->AddComponent<MeshRenderer>(BuildMesh(shape), material);
    label->text = "+" + std::to_string(frame);
    ASSERT_TRUE(camera->SetRenderScale(scales[frame % 3]));
    DrawOneFrame();
    if (frame % 5 == 0) {
      Renderer* parts[] = {ring->GetComponent<MeshRenderer>()};
      PictureShot shot;
      shot.radius = 3;
      RenderFrame picture;
      CollectPicture(parts, shot, picture);
      ASSERT_FALSE(renderer->DrawPicture(picture, {32, 32}).empty());
    }
    if (frame == kWarmFrames) warm = CountLiveObjects();
  }
  const LiveObjects last = CountLiveObjects();
  EXPECT_EQ(last.buffers, warm.buffers);
  EXPECT_EQ(last.vertexArrays, warm.vertexArrays);
  EXPECT_EQ(last.textures, warm.textures);
  EXPECT_EQ(last.framebuffers, warm.framebuffers);
  EXPECT_EQ(last.renderbuffers, warm.renderbuffers);
  EXPECT_GT(warm.buffers, 0) << "the count sees the renderer's own buffers";
}

}  // namespace
