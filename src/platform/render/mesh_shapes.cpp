/*
 * Turns a shape's parameters into vertices, normals, texture coordinates and triangle indices.
 * BuildMesh picks the Build overload for the variant's active type; each overload first checks its
 * parameters and returns through Reject if they make no mesh. It then adds vertices to a local
 * MeshBuilder, joins them by the indices that Add returned, and ends with Finish. Spheres and
 * capsules share BuildRounded, while the ring sector sweeps the cross-section from RingProfile
 * along its arc. Vertices are repeated wherever two faces need different normals or a seam needs
 * two texture coordinates.
 */
#include "platform/render/mesh_shapes.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

constexpr float pi = 3.14159265358979f;

// Collects vertices and triangles; each triangle is wound from the normals of its
// corners, so every builder below only has to get its normals right.
class MeshBuilder {
 public:
  // Returns the index of the new vertex, which the triangle calls take. The three arrays grow
  // together, so one index is valid in all of them.
  std::uint32_t Add(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    data_.positions.push_back(position);
    data_.normals.push_back(normal);
    data_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(data_.positions.size() - 1);
  }

  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& p = data_.positions;
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area.
    const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // Zero-area triangles (at poles, on collapsed edges) draw nothing.
    if (glm::dot(face, face) < 1e-14f) return;
    const auto& n = data_.normals;
    // A face vector that opposes the summed corner normals means the corners run the wrong way
    // round; swapping two of them turns the triangle over.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    data_.indices.insert(data_.indices.end(), {a, b, c});
  }

  // Splits along the diagonal a-c, so the corners must be given in order around the outline, in
  // either direction. If one edge has collapsed to a point, Triangle drops the empty half and
  // keeps the other.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Rows of `columns` vertices each, stitched row to row.
  void Grid(std::uint32_t first, int rows, int columns) {
    // Assumes the vertices were added row by row without a gap from `first`: with 25 columns, row
    // 1 column 2 is first + 27.
    const auto at = [&](int row, int column) { return first + static_cast<std::uint32_t>(row * columns + column); };
    for (int row = 0; row + 1 < rows; ++row) {
      for (int column = 0; column + 1 < columns; ++column) {
        Quad(at(row, column), at(row + 1, column), at(row + 1, column + 1), at(row, column + 1));
      }
    }
  }

  // Moves the collected data into the mesh, so the builder is spent afterwards.
  std::shared_ptr<const Mesh> Finish(std::string name) {
    return std::make_shared<const Mesh>(std::move(data_), std::move(name));
  }

 private:
  MeshData data_;
};

std::shared_ptr<const Mesh> Reject(const char* shape, const char* rule) {
  Debug::LogError(std::string("BuildMesh: ") + shape + " needs " + rule + "; no mesh was built.");
  return nullptr;
}

bool Finite(std::initializer_list<float> values) {
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The cross-section of a ring sector in (radius, height): a closed outline with
// normals, and the pairs of vertices that bound a face.
struct Profile {
  struct Vertex {
    glm::vec2 point;
    glm::vec2 normal;
    float v;  // texture coordinate around the outline
  };
  std::vector<Vertex> vertices;
  std::vector<std::pair<int, int>> edges;
  std::vector<glm::vec2> outline;  // convex, for the end caps
};

// Lists the outline from the bottom outer corner up the outer side, across the top, down the inner
// side and back along the bottom. Expects parameters that Build has already checked.
Profile RingProfile(const RingSectorShape& s) {
  Profile profile;
  const float top = s.thickness * 0.5f;
  if (s.bevel <= 0) {
    const glm::vec2 corners[4] = {
        {s.outerRadius, -top}, {s.outerRadius, top}, {s.innerRadius, top}, {s.innerRadius, -top}};
    const glm::vec2 normals[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Each face gets two vertices of its own, so a corner point appears twice with different
    // normals and the edge stays sharp. Face 1 uses vertices 2 and 3 and a quarter of the texture,
    // from 0.25 to 0.5.
    for (int face = 0; face < 4; ++face) {
      const float v0 = static_cast<float>(face) / 4;
      profile.vertices.push_back({corners[face], normals[face], v0});
      profile.vertices.push_back({corners[(face + 1) % 4], normals[face], v0 + 0.25f});
      profile.edges.emplace_back(2 * face, 2 * face + 1);
      profile.outline.push_back(corners[face]);
    }
    return profile;
  }
  const float b = s.bevel;
  // Centres of the four corner arcs, each set in by the bevel from both sides that meet there.
  const glm::vec2 centres[4] = {{s.outerRadius - b, -top + b},
                                {s.outerRadius - b, top - b},
                                {s.innerRadius + b, top - b},
                                {s.innerRadius + b, -top + b}};
  for (int corner = 0; corner < 4; ++corner) {
    // Each arc covers a quarter turn, starting where the previous one ended: corner 0 runs from
    // -90 to 0 degrees, corner 1 from 0 to 90.
    const float start = -0.5f * pi + static_cast<float>(corner) * 0.5f * pi;
    for (int i = 0; i <= s.bevelSegments; ++i) {
      const float phi = start + 0.5f * pi * static_cast<float>(i) / static_cast<float>(s.bevelSegments);
      const glm::vec2 normal(std::cos(phi), std::sin(phi));
      // The arc's direction serves as the normal too. Neighbouring arcs meet a straight side with
      // the same normal, so one vertex per point is enough and the shading runs smoothly round the
      // outline.
      const glm::vec2 point = centres[corner] + b * normal;
      // A bevel of half the width or thickness leaves no straight side between two arcs.
      if (!profile.vertices.empty() && glm::distance(profile.vertices.back().point, point) < 1e-6f) continue;
      profile.vertices.push_back({point, normal, 0});
    }
  }
  // The loop compares a point only with the one before it, so the closing pair, last against
  // first, needs its own check.
  if (glm::distance(profile.vertices.back().point, profile.vertices.front().point) < 1e-6f) profile.vertices.pop_back();
  float perimeter = 0;
  const int count = static_cast<int>(profile.vertices.size());
  std::vector<float> lengths;
  for (int i = 0; i < count; ++i) {
    lengths.push_back(perimeter);
    // Stores the distance travelled before each vertex, then adds the side to the next one; the
    // last side wraps to vertex 0. Dividing by the full perimeter spaces the texture by length and
    // not by vertex count.
    perimeter += glm::distance(profile.vertices[i].point, profile.vertices[(i + 1) % count].point);
  }
  for (int i = 0; i < count; ++i) {
    profile.vertices[i].v = lengths[i] / perimeter;
    profile.edges.emplace_back(i, (i + 1) % count);
    profile.outline.push_back(profile.vertices[i].point);
  }
  return profile;
}

// Angle 0 gives +z and a quarter turn gives +x; the result has unit length and lies in the xz
// plane.
glm::vec3 ArcDirection(float radians) {
  return {std::sin(radians), 0, std::cos(radians)};
}

std::shared_ptr<const Mesh> Build(const RingSectorShape& s) {
  // Must come before the range checks: comparisons with NaN are false, so a NaN would slip through
  // them.
  if (!Finite({s.innerRadius, s.outerRadius, s.angle, s.thickness, s.bevel}))
    return Reject("a ring sector", "finite numbers");
  if (s.innerRadius < 0 || s.outerRadius <= s.innerRadius) {
    return Reject("a ring sector", "0 <= innerRadius < outerRadius");
  }
  if (s.angle <= 0 || s.angle > 360) return Reject("a ring sector", "an angle in (0, 360]");
  if (s.thickness <= 0) return Reject("a ring sector", "a positive thickness");
  // A little slack lets a bevel of exactly half the width through despite rounding of the radii.
  if (s.bevel < 0 || 2 * s.bevel > std::min(s.outerRadius - s.innerRadius, s.thickness) * (1 + 1e-5f)) {
    return Reject("a ring sector", "a bevel from 0 to half the smaller of width and thickness");
  }
  if (s.arcSegments < 0 || (s.bevel > 0 && s.bevelSegments < 1)) {
    return Reject("a ring sector", "arcSegments >= 0 and bevelSegments >= 1");
  }
  // Rounds up so that no step exceeds 7.5 degrees: 45 degrees gives 6 segments, 50 gives 7.
  const int segments = s.arcSegments > 0 ? s.arcSegments : std::max(1, static_cast<int>(std::ceil(s.angle / 7.5f)));
  const Profile profile = RingProfile(s);
  const float span = glm::radians(s.angle);
  MeshBuilder mesh;
  const int columns = static_cast<int>(profile.vertices.size());
  // One copy of the cross-section per step, both ends included, so `segments` steps need segments
  // + 1 copies. On a full circle the first and last coincide but carry u = 0 and u = 1.
  for (int j = 0; j <= segments; ++j) {
    const float u = static_cast<float>(j) / static_cast<float>(segments);
    const glm::vec3 dir = ArcDirection(span * u);
    for (const Profile::Vertex& v : profile.vertices) {
      mesh.Add(dir * v.point.x + glm::vec3(0, v.point.y, 0), dir * v.normal.x + glm::vec3(0, v.normal.y, 0), {u, v.v});
    }
  }
  const auto at = [&](int j, int i) { return static_cast<std::uint32_t>(j * columns + i); };
  for (int j = 0; j < segments; ++j) {
    // Follows the profile's edge list instead of using Grid, because a sharp profile has
    // neighbouring vertices with no face between them and a bevelled one closes back on vertex 0.
    for (const auto& [i0, i1] : profile.edges) mesh.Quad(at(j, i0), at(j + 1, i0), at(j + 1, i1), at(j, i1));
  }
  // A full circle has no open ends. Otherwise each end gets a flat cap with its own vertices,
  // since its normal differs from the sides'.
  if (s.angle < 360) {
    const float width = s.outerRadius - s.innerRadius;
    for (const float a : {0.0f, span}) {
      const glm::vec3 dir = ArcDirection(a);
      // The direction in which the arc advances at this angle. The start cap faces against it and
      // the end cap along it, so both look away from the slab.
      const glm::vec3 tangent(std::cos(a), 0, -std::sin(a));
      const glm::vec3 normal = a == 0.0f ? -tangent : tangent;
      const auto add = [&](glm::vec2 p) {
        return mesh.Add(dir * p.x + glm::vec3(0, p.y, 0), normal,
                        {(p.x - s.innerRadius) / width, p.y / s.thickness + 0.5f});
      };
      const std::uint32_t centre = add({(s.innerRadius + s.outerRadius) * 0.5f, 0});
      std::vector<std::uint32_t> rim;
      for (const glm::vec2& p : profile.outline) rim.push_back(add(p));
      // A fan around the middle of the cross-section; it covers the cap without overlap because
      // the outline is convex.
      for (std::size_t k = 0; k < rim.size(); ++k) mesh.Triangle(centre, rim[k], rim[(k + 1) % rim.size()]);
    }
  }
  return mesh.Finish("RingSector");
}

std::shared_ptr<const Mesh> Build(const CylinderShape& s) {
  if (!Finite({s.radius, s.height}) || s.radius <= 0 || s.height <= 0 || s.segments < 3) {
    return Reject("a cylinder", "a positive radius and height and at least 3 segments");
  }
  MeshBuilder mesh;
  const float half = s.height * 0.5f;
  std::uint32_t side = 0;
  for (int row = 0; row < 2; ++row) {
    // The extra column at i = segments repeats the first position with u = 1, so the texture does
    // not run backwards across the last face.
    for (int i = 0; i <= s.segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(s.segments);
      const glm::vec3 dir = ArcDirection(2 * pi * u);
      const std::uint32_t index =
          mesh.Add(dir * s.radius + glm::vec3(0, row == 0 ? -half : half, 0), dir, {u, static_cast<float>(row)});
      if (row == 0 && i == 0) side = index;
    }
  }
  mesh.Grid(side, 2, s.segments + 1);
  // The caps add their own rim vertices, because the side's normals point outwards and not along
  // y.
  for (const float y : {-half, half}) {
    const glm::vec3 normal(0, y > 0 ? 1 : -1, 0);
    const std::uint32_t centre = mesh.Add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int i = 0; i < s.segments; ++i) {
      const auto rim = [&](int k) {
        const glm::vec3 dir = ArcDirection(2 * pi * static_cast<float>(k) / static_cast<float>(s.segments));
        return mesh.Add(dir * s.radius + glm::vec3(0, y, 0), normal, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
      };
      // The two rim calls may run in either order, but each returns the index of its own vertex
      // and Triangle settles the winding.
      mesh.Triangle(centre, rim(i), rim(i + 1));
    }
  }
  return mesh.Finish("Cylinder");
}

// Latitude rows from the north pole down, each offset vertically by its own amount
// (the two caps of a capsule), stitched into one surface.
std::shared_ptr<const Mesh> BuildRounded(float radius, int longitude, const std::vector<std::pair<float, float>>& rows,
                                         const char* name) {
  MeshBuilder mesh;
  std::uint32_t first = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto [theta, offset] = rows[r];
    for (int i = 0; i <= longitude; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(longitude);
      const float phi = 2 * pi * u;
      const glm::vec3 normal(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
      // Spreads v evenly by row number, from 1 at the first row to 0 at the last, so it needs at
      // least two rows.
      const std::uint32_t index = mesh.Add(normal * radius + glm::vec3(0, offset, 0), normal,
                                           {u, 1 - static_cast<float>(r) / static_cast<float>(rows.size() - 1)});
      if (r == 0 && i == 0) first = index;
    }
  }
  mesh.Grid(first, static_cast<int>(rows.size()), longitude + 1);
  return mesh.Finish(name);
}

std::shared_ptr<const Mesh> Build(const SphereShape& s) {
  if (!Finite({s.radius}) || s.radius <= 0 || s.longitudeSegments < 3 || s.latitudeSegments < 2) {
    return Reject("a sphere", "a positive radius, at least 3 longitude and 2 latitude segments");
  }
  std::vector<std::pair<float, float>> rows;
  // Runs from pole to pole. Every vertex of a pole row shares one position, so the quads there
  // shrink to single triangles.
  for (int k = 0; k <= s.latitudeSegments; ++k)
    rows.emplace_back(pi * static_cast<float>(k) / static_cast<float>(s.latitudeSegments), 0.0f);
  return BuildRounded(s.radius, s.longitudeSegments, rows, "Sphere");
}

std::shared_ptr<const Mesh> Build(const CapsuleShape& s) {
  if (!Finite({s.radius, s.height}) || s.radius <= 0 || s.height < 2 * s.radius || s.segments < 3 || s.capRings < 1) {
    return Reject("a capsule", "a positive radius, a height of at least twice the radius, 3 segments and 1 cap ring");
  }
  // How far each cap's centre lies from the origin. At the minimum height of twice the radius it
  // is 0 and the capsule is a sphere.
  const float offset = s.height * 0.5f - s.radius;
  std::vector<std::pair<float, float>> rows;
  for (int k = 0; k <= s.capRings; ++k)
    rows.emplace_back(0.5f * pi * static_cast<float>(k) / static_cast<float>(s.capRings), offset);
  // The equator is listed a second time with the opposite offset; the quads between the two
  // equator rows form the straight side. With an offset of 0 they have no area and are dropped.
  for (int k = 0; k <= s.capRings; ++k)
    rows.emplace_back(0.5f * pi * (1 + static_cast<float>(k) / static_cast<float>(s.capRings)), -offset);
  return BuildRounded(s.radius, s.segments, rows, "Capsule");
}

std::shared_ptr<const Mesh> Build(const CubeShape& s) {
  if (!Finite({s.size.x, s.size.y, s.size.z}) || s.size.x <= 0 || s.size.y <= 0 || s.size.z <= 0) {
    return Reject("a cube", "a positive size on every axis");
  }
  MeshBuilder mesh;
  const glm::vec3 half = s.size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = sign;
      // The two axes that span the face: for axis 0 (x) they are y and z.
      const int a = (axis + 1) % 3;
      const int b = (axis + 2) % 3;
      std::uint32_t corners[4];
      const glm::vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int k = 0; k < 4; ++k) {
        // Only the component along `axis` survives from this product; the next two lines overwrite
        // the others.
        glm::vec3 p = normal * half;
        p[a] = square[k].x * half[a];
        p[b] = square[k].y * half[b];
        corners[k] = mesh.Add(p, normal, (square[k] + 1.0f) * 0.5f);
      }
      mesh.Quad(corners[0], corners[1], corners[2], corners[3]);
    }
  }
  return mesh.Finish("Cube");
}

std::shared_ptr<const Mesh> Build(const QuadShape& s) {
  if (!Finite({s.size.x, s.size.y}) || s.size.x <= 0 || s.size.y <= 0) return Reject("a quad", "a positive size");
  MeshBuilder mesh;
  const glm::vec2 half = s.size * 0.5f;
  const glm::vec3 normal(0, 0, -1);
  const std::uint32_t a = mesh.Add({-half.x, -half.y, 0}, normal, {0, 0});
  const std::uint32_t b = mesh.Add({half.x, -half.y, 0}, normal, {1, 0});
  const std::uint32_t c = mesh.Add({half.x, half.y, 0}, normal, {1, 1});
  const std::uint32_t d = mesh.Add({-half.x, half.y, 0}, normal, {0, 1});
  // These corners run counter-clockwise seen from +z while the normal is -z, so Triangle swaps
  // both halves: a, b, c becomes a, c, b.
  mesh.Quad(a, b, c, d);
  return mesh.Finish("Quad");
}

}  // namespace

std::shared_ptr<const Mesh> BuildMesh(const MeshShape& shape) {
  return std::visit([](const auto& s) { return Build(s); }, shape);
}

}  // namespace platform
