/*
 * Turns simple descriptions of solids (a radius per direction, a path, a profile, an outline) into
 * positions, normals, colours and indices appended to one shared mesh. A primitive computes its
 * points, carries them through its transform if it takes one, and adds them with Vertex, whose
 * returned index the triangles refer to. Smooth surfaces share vertices between neighbouring
 * triangles, while faceted ones go through FlatTriangle, which gives each triangle three vertices
 * of its own. Winding is settled from outward directions, not from the order of the points, so
 * mirrored transforms work too. Take hands the mesh over and leaves the kit empty.
 */
#include "scenes/ball_mesh_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace torre {

using platform::Color;

namespace {

constexpr float kPi = 3.14159265f;

// The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) the
// normal (1, 1, 0) becomes (0.5, 1, 0), still square to the stretched tangent (2, -1, 0). The
// result is not unit length, and `at` must be invertible, so no scale component may be 0.
glm::mat3 NormalMatrix(const glm::mat4& at) {
  return glm::transpose(glm::inverse(glm::mat3(at)));
}

glm::vec3 Point(const glm::mat4& at, glm::vec3 p) {
  return glm::vec3(at * glm::vec4(p, 1.0f));
}

// Lengths up to 1e-8 give the fallback instead of a division by almost zero, so coinciding path
// points or cancelled normals never put NaN into the mesh.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
  const float length = glm::length(v);
  return length > 1e-8f ? v / length : fallback;
}

}  // namespace

// The four arrays grow in step, one entry each, so a single index addresses them all. The index
// counts from the last Take.
std::uint32_t MeshKit::Vertex(glm::vec3 position, glm::vec3 normal, Color color) {
  data_.positions.push_back(position);
  data_.normals.push_back(normal);
  data_.uvs.emplace_back(0.0f);
  data_.colors.push_back(color);
  return static_cast<std::uint32_t>(data_.positions.size() - 1);
}

// The three vertices must already be added, with normals on the outer side: the summed normals
// decide whether b and c swap. A triangle is dropped when its squared cross product is below
// 1e-14; legs of 0.0003 at a right angle give 8.1e-15 and are dropped. Its vertices stay in the
// mesh, unused by it.
void MeshKit::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3& pa = data_.positions[a];
  const glm::vec3 face = glm::cross(data_.positions[b] - pa, data_.positions[c] - pa);
  if (glm::dot(face, face) < 1e-14f) return;  // collapsed at a pole or a point of a profile
  const glm::vec3 normals = data_.normals[a] + data_.normals[b] + data_.normals[c];
  if (glm::dot(face, normals) < 0) std::swap(b, c);
  data_.indices.insert(data_.indices.end(), {a, b, c});
}

// `outward` only picks the side, so it may be rough and of any length; the stored normal comes
// from the triangle itself. The collapse test comes before normalize, which would otherwise divide
// by zero, and before any vertex is added.
void MeshKit::FlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, Color color) {
  glm::vec3 face = glm::cross(b - a, c - a);
  if (glm::dot(face, face) < 1e-14f) return;
  face = glm::normalize(face);
  if (glm::dot(face, outward) < 0) face = -face;
  Triangle(Vertex(a, face, color), Vertex(b, face, color), Vertex(c, face, color));
}

// Samples the radius on a latitude and longitude grid, averages face normals in local space, and
// only then applies `at`. The winding test relies on the surface being star-shaped around its
// centre. Fewer than 3 segments are raised to 3.
void MeshKit::Radial(const glm::mat4& at, const RadiusOf& radius, const ColorOf& color, int segments) {
  const int rows = std::max(segments, 3);
  const int columns = rows * 2;
  std::vector<glm::vec3> local;
  std::vector<glm::vec3> direction;
  // Row 0 and row `rows` are the poles, one point each; the rows between wrap around.
  auto indexOf = [&](int row, int column) -> std::size_t {
    // With 3 rows there are 6 columns: index 0 is the top pole, 1 to 6 the first ring, 7 to 12 the
    // second and 13 the bottom pole. The remainder makes column 6 reuse column 0, so the seam
    // shares its vertices. The order must match the loop that fills `local`.
    if (row == 0) return 0;
    if (row == rows) return 1 + static_cast<std::size_t>(rows - 1) * columns;
    return 1 + static_cast<std::size_t>(row - 1) * columns + static_cast<std::size_t>(column % columns);
  };
  for (int row = 0; row <= rows; ++row) {
    const float polar = kPi * static_cast<float>(row) / static_cast<float>(rows);
    const int count = (row == 0 || row == rows) ? 1 : columns;
    for (int column = 0; column < count; ++column) {
      const float around = 2 * kPi * static_cast<float>(column) / static_cast<float>(columns);
      // Row 0 points to +y, and column 0 to the front (-z), with columns advancing towards +x.
      const glm::vec3 d(std::sin(polar) * std::sin(around), std::cos(polar), -std::sin(polar) * std::cos(around));
      direction.push_back(d);
      local.push_back(d * radius(d));
    }
  }
  // Smooth normals from the faces around each point, wound outwards from the centre.
  std::vector<std::array<std::size_t, 3>> faces;
  std::vector<glm::vec3> normals(local.size(), glm::vec3(0.0f));
  auto face = [&](std::size_t a, std::size_t b, std::size_t c) {
    // Left unnormalised on purpose: its length is twice the face's area, so larger faces weigh
    // more in the vertex normals summed below.
    glm::vec3 n = glm::cross(local[b] - local[a], local[c] - local[a]);
    if (glm::dot(n, n) < 1e-14f) return;
    if (glm::dot(n, direction[a] + direction[b] + direction[c]) < 0) {
      std::swap(b, c);
      n = -n;
    }
    faces.push_back({a, b, c});
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::size_t a = indexOf(row, column), b = indexOf(row, column + 1);
      const std::size_t c = indexOf(row + 1, column), d = indexOf(row + 1, column + 1);
      if (row > 0) face(a, b, d);
      if (row + 1 < rows) face(a, d, c);
      if (row + 1 == rows) face(a, b, c);
    }
  }
  const glm::mat3 normalMatrix = NormalMatrix(at);
  const auto first = static_cast<std::uint32_t>(data_.positions.size());
  for (std::size_t i = 0; i < local.size(); ++i) {
    // Where the face normals cancel or none were added, the point's own direction from the centre
    // stands in for the normal.
    Vertex(Point(at, local[i]), SafeNormalize(normalMatrix * normals[i], direction[i]), color(direction[i]));
  }
  // The faces are already wound; a mirroring transform flips them all.
  const bool mirrored = glm::determinant(glm::mat3(at)) < 0;
  // Indices are added directly, not through Triangle, so the collapse test has been made in local
  // units only and a part shrunk strongly by `at` keeps its small faces.
  for (const auto& f : faces) {
    const auto a = first + static_cast<std::uint32_t>(f[0]);
    const auto b = first + static_cast<std::uint32_t>(f[1]);
    const auto c = first + static_cast<std::uint32_t>(f[2]);
    data_.indices.insert(data_.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
  }
}

void MeshKit::Sphere(const glm::mat4& at, Color color, int segments) {
  Radial(
      at, [](glm::vec3) { return 1.0f; }, [color](glm::vec3) { return color; }, segments);
}

// Places a ring of `sides` vertices at each path point, square to the path, and joins neighbouring
// rings. `radius` is sampled by point number, not by length: with 5 open points it gets 0, 0.25,
// 0.5, 0.75 and 1. Fewer than two points add nothing.
void MeshKit::Tube(std::span<const glm::vec3> path, const std::function<float(float)>& radius, Color color, int sides,
                   bool closed) {
  const int count = static_cast<int>(path.size());
  if (count < 2) return;
  auto tangentAt = [&](int i) {
    // Inner points take the direction between their two neighbours, which halves the bend at a
    // corner; open ends have only one neighbour and use the point itself as the other.
    const int before = closed ? (i - 1 + count) % count : std::max(i - 1, 0);
    const int after = closed ? (i + 1) % count : std::min(i + 1, count - 1);
    return SafeNormalize(path[after] - path[before], {0, 1, 0});
  };
  // Frames carried along the path (parallel transport), so the tube never twists.
  glm::vec3 tangent = tangentAt(0);
  // The helper axis must not be parallel to the tangent, or the cross product would vanish. Below
  // 0.9 in y the product with +y is at least 0.43 long; from there on +x is used.
  glm::vec3 side = glm::cross(tangent, std::abs(tangent.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
  side = glm::normalize(side);
  std::vector<std::uint32_t> rings;
  // A closed path gets its first ring a second time at t = 1 instead of a weld to ring 0, since
  // the carried frame can come back turned. For the seam to meet, radius(0) must equal radius(1).
  const int stations = closed ? count + 1 : count;
  for (int s = 0; s < stations; ++s) {
    const int i = s % count;
    const glm::vec3 next = tangentAt(i);
    // Removes the part of the previous side that lies along the new tangent, the smallest
    // correction that keeps the ring square to the path. If nothing is left, the old side is kept.
    side = SafeNormalize(side - next * glm::dot(side, next), side);
    tangent = next;
    const glm::vec3 other = glm::cross(tangent, side);
    const float r = radius(static_cast<float>(s) / static_cast<float>(stations - 1));
    for (int k = 0; k < sides; ++k) {
      const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
      const glm::vec3 n = side * std::cos(a) + other * std::sin(a);
      rings.push_back(Vertex(path[i] + n * r, n, color));
    }
  }
  for (int s = 0; s + 1 < stations; ++s) {
    for (int k = 0; k < sides; ++k) {
      const std::uint32_t a = rings[s * sides + k], b = rings[s * sides + (k + 1) % sides];
      const std::uint32_t c = rings[(s + 1) * sides + k], d = rings[(s + 1) * sides + (k + 1) % sides];
      Triangle(a, b, d);
      Triangle(a, d, c);
    }
  }
  if (closed) return;
  for (const int end : {0, count - 1}) {
    const glm::vec3 out = end == 0 ? -tangentAt(0) : tangentAt(count - 1);
    const std::uint32_t middle = Vertex(path[end], out, color);
    const int station = end == 0 ? 0 : stations - 1;
    std::vector<std::uint32_t> cap;
    // The rim is duplicated so the cap can have its own flat normal and a crisp edge. Vertex takes
    // the position by value, which matters because its push_back may move the array being read
    // here.
    for (int k = 0; k < sides; ++k) cap.push_back(Vertex(data_.positions[rings[station * sides + k]], out, color));
    for (int k = 0; k < sides; ++k) Triangle(middle, cap[k], cap[(k + 1) % sides]);
  }
}

// The flat form builds separate facets; the smooth form repeats the one colour for each profile
// point and calls the overload below.
void MeshKit::Lathe(std::span<const glm::vec2> profile, const glm::mat4& at, Color color, int segments, bool flat) {
  const int count = static_cast<int>(profile.size());
  if (count < 2 || segments < 3) return;
  const glm::mat3 normalMatrix = NormalMatrix(at);
  auto around = [&](glm::vec2 p, int k) {
    const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    return glm::vec3(p.x * std::sin(a), p.y, -p.x * std::cos(a));
  };
  if (flat) {
    for (int i = 0; i + 1 < count; ++i) {
      for (int k = 0; k < segments; ++k) {
        const glm::vec3 a = Point(at, around(profile[i], k)), b = Point(at, around(profile[i], k + 1));
        const glm::vec3 c = Point(at, around(profile[i + 1], k)), d = Point(at, around(profile[i + 1], k + 1));
        const glm::vec2 t = profile[i + 1] - profile[i];
        const float mid = 2 * kPi * (static_cast<float>(k) + 0.5f) / static_cast<float>(segments);
        // The profile's direction turned a quarter, taken at the middle of the facet. It points
        // out only for a profile running bottom to top: a wall going up, t = (0, 1), gives a
        // horizontal normal away from the axis, and reversing the profile would turn the surface
        // inside out.
        const glm::vec3 outward = normalMatrix * glm::vec3(t.y * std::sin(mid), -t.x, -t.y * std::cos(mid));
        FlatTriangle(a, b, d, outward, color);
        FlatTriangle(a, d, c, outward, color);
      }
    }
    return;
  }
  const std::vector<Color> colors(profile.size(), color);
  Lathe(profile, at, colors, segments);
}

// Uses as many profile points as have a colour, the shorter of the two spans. A point of radius 0
// still gets a full ring of coinciding vertices; Triangle drops the faces that collapse there.
void MeshKit::Lathe(std::span<const glm::vec2> profile, const glm::mat4& at, std::span<const Color> colors,
                    int segments) {
  const int count = static_cast<int>(std::min(profile.size(), colors.size()));
  if (count < 2 || segments < 3) return;
  const glm::mat3 normalMatrix = NormalMatrix(at);
  auto around = [&](glm::vec2 p, int k) {
    const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    return glm::vec3(p.x * std::sin(a), p.y, -p.x * std::cos(a));
  };
  auto normalAt = [&](int i, int k) {
    // The slope spans both neighbours, so corners are shaded round. Repeating a profile point
    // keeps one sharp: in (1,0), (1,1), (1,1), (0,1) the second point faces sideways and the third
    // faces up, and the empty band between them is dropped.
    const glm::vec2 t = profile[std::min(i + 1, count - 1)] - profile[std::max(i - 1, 0)];
    const float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    return SafeNormalize(normalMatrix * glm::vec3(t.y * std::sin(a), -t.x, -t.y * std::cos(a)), {0, 1, 0});
  };
  std::vector<std::uint32_t> grid;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < segments; ++k) {
      grid.push_back(Vertex(Point(at, around(profile[i], k)), normalAt(i, k), colors[i]));
    }
  }
  for (int i = 0; i + 1 < count; ++i) {
    for (int k = 0; k < segments; ++k) {
      const std::uint32_t a = grid[i * segments + k], b = grid[i * segments + (k + 1) % segments];
      const std::uint32_t c = grid[(i + 1) * segments + k], d = grid[(i + 1) * segments + (k + 1) % segments];
      Triangle(a, b, d);
      Triangle(a, d, c);
    }
  }
}

void MeshKit::Gem(std::span<const glm::vec2> outline, float depth, const glm::mat4& at, Color color) {
  const int count = static_cast<int>(outline.size());
  if (count < 3) return;
  const glm::mat3 normalMatrix = NormalMatrix(at);
  for (const float z : {-0.5f * depth, 0.5f * depth}) {
    const glm::vec3 apex = Point(at, {0, 0, z});
    for (int i = 0; i < count; ++i) {
      const glm::vec2 a = outline[i], b = outline[(i + 1) % count];
      const glm::vec3 outward = normalMatrix * glm::vec3((a + b) * 0.5f, z);
      FlatTriangle(apex, Point(at, {a, 0}), Point(at, {b, 0}), outward, color);
    }
  }
}

void MeshKit::Patch(glm::vec3 direction, const std::function<float(float)>& outline, float sphereRadius, Color color,
                    float spin, int corners) {
  // A positive spin turns opposite to the outline's angle: a spin of 90 carries the patch's up to
  // the viewer's left, while outline angle 90 lies on the right.
  const glm::mat4 frame = FacingOut(glm::normalize(direction), glm::vec3(1.0f), spin);
  const glm::vec3 centre = glm::normalize(direction);
  const glm::vec3 right(frame[0]), up(frame[1]);
  constexpr int kRings = 3;
  // The point `fraction` of the way out to the outline at `angle`, on the sphere.
  auto at = [&](float angle, float fraction) {
    // Three rings make the patch follow the sphere. An outline of 15 degrees is stepped at 5, 10
    // and 15; at sphereRadius 1.006 a 5 degree chord dips to about 1.005, while a single 15 degree
    // chord would dip to 0.997 and vanish inside a unit sphere.
    const float arc = glm::radians(outline(angle) * fraction);
    const float a = glm::radians(angle);
    const glm::vec3 towards = up * std::cos(a) + right * std::sin(a);
    const glm::vec3 d = centre * std::cos(arc) + towards * std::sin(arc);
    return d;
  };
  const std::uint32_t middle = Vertex(centre * sphereRadius, centre, color);
  std::vector<std::uint32_t> ring;
  for (int r = 1; r <= kRings; ++r) {
    for (int k = 0; k < corners; ++k) {
      const glm::vec3 d =
          at(360.0f * static_cast<float>(k) / static_cast<float>(corners), static_cast<float>(r) / kRings);
      ring.push_back(Vertex(d * sphereRadius, d, color));
    }
  }
  for (int k = 0; k < corners; ++k) Triangle(middle, ring[k], ring[(k + 1) % corners]);
  for (int r = 0; r + 1 < kRings; ++r) {
    for (int k = 0; k < corners; ++k) {
      const std::uint32_t a = ring[r * corners + k], b = ring[r * corners + (k + 1) % corners];
      const std::uint32_t c = ring[(r + 1) * corners + k], d = ring[(r + 1) * corners + (k + 1) % corners];
      Triangle(a, b, d);
      Triangle(a, d, c);
    }
  }
}

// For each axis and sign, u and v are half edges along the other two axes, giving the face's four
// corners in order round it. Six faces of two triangles make 36 unshared vertices.
void MeshKit::Box(const glm::mat4& at, Color color) {
  const glm::mat3 normalMatrix = NormalMatrix(at);
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 centre = n * 0.5f;
      const glm::vec3 p[4] = {Point(at, centre - u - v), Point(at, centre + u - v), Point(at, centre + u + v),
                              Point(at, centre - u + v)};
      const glm::vec3 outward = glm::normalize(normalMatrix * n);
      FlatTriangle(p[0], p[1], p[2], outward, color);
      FlatTriangle(p[0], p[2], p[3], outward, color);
    }
  }
}

// Two end fans around the z axis and one quad per outline edge.
void MeshKit::Prism(std::span<const glm::vec2> outline, const glm::mat4& at, Color color) {
  const int count = static_cast<int>(outline.size());
  if (count < 3) return;
  const glm::mat3 normalMatrix = NormalMatrix(at);
  for (const float z : {-0.5f, 0.5f}) {
    const glm::vec3 outward = glm::normalize(normalMatrix * glm::vec3(0, 0, z));
    const glm::vec3 middle = Point(at, {0, 0, z});
    for (int i = 0; i < count; ++i) {
      const glm::vec2 a = outline[i], b = outline[(i + 1) % count];
      FlatTriangle(middle, Point(at, {a, z}), Point(at, {b, z}), outward, color);
    }
  }
  for (int i = 0; i < count; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % count];
    const glm::vec2 edge = b - a;
    // The sign makes either outline direction work: the edge from (1, 1) to (1, -1) gives (-2, 0),
    // which faces the origin and is flipped to (2, 0).
    const glm::vec3 outward = glm::normalize(normalMatrix * glm::vec3(edge.y, -edge.x, 0) *
                                             (glm::dot(glm::vec2(edge.y, -edge.x), a + b) < 0 ? -1.0f : 1.0f));
    const glm::vec3 p[4] = {Point(at, {a, -0.5f}), Point(at, {b, -0.5f}), Point(at, {b, 0.5f}), Point(at, {a, 0.5f})};
    FlatTriangle(p[0], p[1], p[2], outward, color);
    FlatTriangle(p[0], p[2], p[3], outward, color);
  }
}

// The reset is explicit because a moved-from mesh has no promised contents; afterwards empty() is
// true and indices start at 0 again.
platform::MeshData MeshKit::Take() {
  platform::MeshData taken = std::move(data_);
  data_ = {};
  return taken;
}

// Read from the part's side the order is reversed: it is scaled along its own axes, turned about
// z, then x, then y, and moved last.
glm::mat4 Place(glm::vec3 position, glm::vec3 scale, glm::vec3 eulerDegrees) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(eulerDegrees.y), {0, 1, 0});
  m = glm::rotate(m, glm::radians(eulerDegrees.x), {1, 0, 0});
  m = glm::rotate(m, glm::radians(eulerDegrees.z), {0, 0, 1});
  return glm::scale(m, scale);
}

// For example, 0 right and 30 up gives (0, 0.5, -0.866), and 90 right on the equator gives (1, 0,
// 0).
glm::vec3 OnSphere(float right, float up, float radius) {
  const float a = glm::radians(right), e = glm::radians(up);
  return glm::vec3(std::sin(a) * std::cos(e), std::sin(e), -std::cos(a) * std::cos(e)) * radius;
}

// The position doubles as the normal, which holds only for places on a sphere centred on the
// origin; elsewhere use Facing.
glm::mat4 FacingOut(glm::vec3 at, glm::vec3 scale, float spinDegrees) {
  return Facing(at, at, scale, spinDegrees);
}

glm::mat4 Facing(glm::vec3 position, glm::vec3 outward, glm::vec3 scale, float spinDegrees) {
  // Local +z along the outward normal, local x to the viewer's right and y up, as if the
  // part were drawn on the screen: a mirror frame, which the kit's winding allows.
  const glm::vec3 out = SafeNormalize(outward, {0, 0, -1});
  // Near the poles, from about 72 degrees of elevation, +y is too close to `out` for a steady
  // cross product, so +z takes over.
  const glm::vec3 upHint = std::abs(out.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 x = glm::normalize(glm::cross(out, upHint));
  const glm::vec3 y = glm::cross(x, out);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x, 0);
  m[1] = glm::vec4(y, 0);
  m[2] = glm::vec4(out, 0);
  m[3] = glm::vec4(position, 1);
  // Spin before scale in this chain means the scale acts first, along the part's own axes, and the
  // stretched part is then turned.
  m = glm::rotate(m, glm::radians(spinDegrees), {0, 0, 1});
  return glm::scale(m, scale);
}

}  // namespace torre
