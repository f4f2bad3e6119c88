/*
 * Turns a mesh into GL buffers on its first draw and finds the same buffers again on later ones. A
 * draw calls Bind, which leaves the mesh's vertex array bound, and then PointInstances, which
 * changes whichever array is bound, so the order matters. The map refers to meshes weakly: caching
 * a mesh does not keep it alive, and Sweep later frees the buffers of those that have died.
 */
#include "platform/render/gl/gl_mesh_cache.h"

#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/render_frame.h"

namespace platform {
namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  Color color;
};

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [id, entry] : entries_) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
  glDeleteVertexArrays(1, &entry.vao);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
  entry = {};
}

// A known id returns at once without comparing any data. The returned reference stays valid while
// the map grows, but not past the Sweep that erases its entry.
const GlMeshCache::Entry& GlMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
  if (auto found = entries_.find(mesh->id()); found != entries_.end()) {
    glBindVertexArray(found->second.vao);
    return found->second;
  }
  // Normals and uvs are read at each vertex index, so both need at least vertexCount() entries, as
  // do the colours unless there are none.
  std::vector<Vertex> vertices(mesh->vertexCount());
  const bool coloured = !mesh->colors().empty();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] = {mesh->positions()[i], mesh->normals()[i], mesh->uvs()[i],
                   coloured ? mesh->colors()[i] : Color::white()};
  }
  Entry entry;
  entry.mesh = mesh;
  entry.indexCount = static_cast<int>(mesh->indices().size());
  glGenVertexArrays(1, &entry.vao);
  glBindVertexArray(entry.vao);
  glGenBuffers(1, &entry.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &entry.indexBuffer);
  // Bound while the vertex array is, so the array remembers its index buffer and a later draw
  // needs only the array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kVertexColorAttribute);
  glVertexAttribPointer(kVertexColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
  // Four matrix columns, the colour and the uv rectangle. Divisor 1 moves them on once per
  // instance instead of once per vertex; their pointers wait for PointInstances because they
  // differ from batch to batch.
  for (unsigned i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(kFirstInstanceAttribute + i);
    glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
  }
  ++uploads_;
  return entries_.emplace(mesh->id(), entry).first->second;
}

// The first instance goes into the pointers because GL 3.3 and GLES 3.0 have no draw call that
// takes a base instance. For firstInstance 5, matrix column 2 starts 5 * sizeof(DrawInstance) + 32
// bytes in, counted from the offset of `world`.
void GlMeshCache::PointInstances(unsigned instanceBuffer, std::uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(DrawInstance);
  constexpr auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
  for (unsigned column = 0; column < 4; ++column) {
    glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, world) + column * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(kFirstInstanceAttribute + 4, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(DrawInstance, color)));
  glVertexAttribPointer(kFirstInstanceAttribute + 5, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(DrawInstance, uvRect)));
}

void GlMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The GL names go before the entry does, since erasing it would not free them; erase then
    // gives the next position.
    if (it->second.mesh.expired()) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
