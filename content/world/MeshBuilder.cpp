/*
 * Collects triangles for a mesh: shape methods work out corners in local space, then the matrix on
 * top of the stack moves them, the triangle is turned to face outwards, and it is appended to
 * parallel lists of positions, normals, UVs and colours, plus indices. Matrix, colour, UV
 * rectangle and smooth flag are read when a triangle is added, so set them before the shape. Flat
 * shading takes the normal from the triangle, smooth shading from the corners. Building fills a
 * mesh from the lists and leaves the builder as it was.
 */
#include "content/world/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace loglark_content {

using namespace engine;

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

// Needs a unit vector. The helper axis is y unless d runs nearly along it, then x: parallel
// vectors have a zero cross product, which cannot be normalised. For d = (0, 1, 0) the result is
// (0, 0, 1).
Vector3 Perpendicular(const Vector3& d) {
    const Vector3 other = std::fabs(d.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    return glm::normalize(glm::cross(other, d));
}

}  // namespace

MeshBuilder::MeshBuilder() { mStack.emplace_back(1.0f); }

// Scale acts first, then rotation, then the move: with scale 2 and position (5, 0, 0), an
// unrotated point (1, 0, 0) lands at (7, 0, 0).
Matrix4x4 MeshBuilder::TRS(const Vector3& position, const Vector3& euler, const Vector3& scale) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), position);
    m = m * glm::mat4_cast(Euler(euler));
    return glm::scale(m, scale);
}

// Builds a frame with its origin at from and its y axis along the direction, which may have any
// length but zero. Taking z as x cross y keeps the frame from mirroring.
Matrix4x4 MeshBuilder::AlongY(const Vector3& from, const Vector3& direction) {
    const Vector3 y = glm::normalize(direction);
    const Vector3 x = Perpendicular(y);
    const Vector3 z = glm::cross(x, y);
    Matrix4x4 m(1.0f);
    m[0] = Vector4(x, 0);
    m[1] = Vector4(y, 0);
    m[2] = Vector4(z, 0);
    m[3] = Vector4(from, 1);
    return m;
}

// m works inside the current space: points pass through m first, then through what was on the
// stack.
void MeshBuilder::Push(const Matrix4x4& m) { mStack.push_back(mStack.back() * m); }

void MeshBuilder::Pop() {
    if (mStack.size() > 1) mStack.pop_back();
}

Vector2 MeshBuilder::MapUv(const Vector2& uv) const {
    return {mUvRect.x + uv.x * mUvRect.width, mUvRect.y + uv.y * mUvRect.height};
}

std::uint32_t MeshBuilder::Vertex(const Corner& c) {
    const Matrix4x4& m = mStack.back();
    // The inverse transpose keeps normals square to the surface under uneven scale: scaling x by 2
    // turns (1, 1, 0) into (0.5, 1, 0) before normalising. The matrix must have an inverse, so no
    // scale of zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    mPositions.push_back(Vector3(m * Vector4(c.position, 1.0f)));
    Vector3 n = normalMatrix * c.normal;
    const float len = glm::length(n);
    mNormals.push_back(len > 1e-8f ? n / len : Vector3(0, 1, 0));
    mUvs.push_back(MapUv(c.uv));
    mColors.push_back(mColor);
    return static_cast<std::uint32_t>(mPositions.size() - 1);
}

// Adds one triangle wound so that cross(b - a, c - a) points to the side of outward, which is in
// local space like the corners. A zero outward keeps the order given. Vertices are new for each
// triangle, in smooth mode too.
void MeshBuilder::Face(const Corner& a, const Corner& b, const Corner& c, const Vector3& outward) {
    const Matrix4x4& m = mStack.back();
    const Vector3 pa = Vector3(m * Vector4(a.position, 1.0f));
    const Vector3 pb = Vector3(m * Vector4(b.position, 1.0f));
    const Vector3 pc = Vector3(m * Vector4(c.position, 1.0f));
    // Taken after the transform, so a mirroring matrix, which reverses the winding, is put right
    // by the swap below.
    Vector3 n = glm::cross(pb - pa, pc - pa);
    const float len = glm::length(n);
    if (len < 1e-10f) return;  // no area: a pole or a closed cap
    n /= len;
    bool swap = false;
    if (glm::length(outward) > 0.0f) {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
        swap = glm::dot(n, normalMatrix * outward) < 0.0f;
    }
    const Corner* order[3] = {&a, swap ? &c : &b, swap ? &b : &c};
    if (swap) n = -n;
    for (const Corner* k : order) {
        if (mSmooth) {
            mIndices.push_back(Vertex(*k));
        } else {
            mPositions.push_back(Vector3(m * Vector4(k->position, 1.0f)));
            mNormals.push_back(n);
            mUvs.push_back(MapUv(k->uv));
            mColors.push_back(mColor);
            mIndices.push_back(static_cast<std::uint32_t>(mPositions.size() - 1));
        }
    }
}

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
    // Without an outward the corner order picks the side. It still goes to Face as a direction, so
    // the side survives a mirroring matrix.
    const Vector3 n = glm::length(outward) > 0.0f ? outward : glm::cross(b - a, c - a);
    Face({a, n, {0, 0}}, {b, n, {0, 1}}, {c, n, {1, 1}}, n);
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward) {
    const Vector3 n = glm::length(outward) > 0.0f ? outward : glm::cross(b - a, c - a);
    const Corner ca{a, n, {0, 0}}, cb{b, n, {0, 1}}, cc{c, n, {1, 1}}, cd{d, n, {1, 0}};
    Face(ca, cb, cc, n);
    Face(ca, cc, cd, n);
}

void MeshBuilder::Box(const Vector3& center, const Vector3& size) { TaperedBox(center, size, {1, 1}); }

void MeshBuilder::TaperedBox(const Vector3& center, const Vector3& size, const Vector2& topScale) {
    const Vector3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) {
        // topScale.y narrows z, as the top is a rectangle in x and z. Size (2, 1, 2) with topScale
        // (0.5, 0.5) puts corners 1 from the middle below and 0.5 above; zero in both gives a
        // pyramid.
        const float kx = sy > 0 ? topScale.x : 1.0f, kz = sy > 0 ? topScale.y : 1.0f;
        return center + Vector3(sx * h.x * kx, sy * h.y, sz * h.z * kz);
    };
    const Vector3 c000 = corner(-1, -1, -1), c100 = corner(1, -1, -1), c010 = corner(-1, 1, -1),
                  c110 = corner(1, 1, -1), c001 = corner(-1, -1, 1), c101 = corner(1, -1, 1), c011 = corner(-1, 1, 1),
                  c111 = corner(1, 1, 1);
    const bool smooth = mSmooth;
    // The axis directions below just pick the side. With smoothing off, Face works out the true
    // slanted normal of a tapered side; smoothing would use the axis direction as it is.
    mSmooth = false;
    Quad(c000, c010, c110, c100, {0, 0, -1});
    Quad(c101, c111, c011, c001, {0, 0, 1});
    Quad(c001, c011, c010, c000, {-1, 0, 0});
    Quad(c100, c110, c111, c101, {1, 0, 0});
    Quad(c010, c011, c111, c110, {0, 1, 0});
    Quad(c001, c000, c100, c101, {0, -1, 0});
    mSmooth = smooth;
}

void MeshBuilder::Ellipsoid(const Vector3& center, const Vector3& radii, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<Corner> grid;
    grid.reserve(static_cast<std::size_t>((rings + 1) * (segments + 1)));
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = Mathf::PI * (v - 0.5f);
        // Runs to segments inclusive: the first column is repeated at the end with u = 1, so the
        // texture does not run backwards across the last cell. With 8 segments and 4 rings there
        // are 5 * 9 = 45 corners.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = kTwoPi * u;
            const Vector3 unit(exact::Cos(phi) * exact::Cos(theta), exact::Sin(phi),
                               exact::Cos(phi) * exact::Sin(theta));
            const Vector3 p = center + unit * radii;
            // Dividing by the radii gives the ellipsoid's own normal, not the direction from the
            // centre: with radii (2, 1, 1) it leans away from x. The floor of 1e-6 guards against
            // a radius of zero.
            const Vector3 n = glm::normalize(unit / glm::max(radii, Vector3(1e-6f)));
            grid.push_back({p, n, {u, v}});
        }
    }
    const int cols = segments + 1;
    std::vector<std::uint32_t> shared;
    // Smooth mode adds each corner once and lets neighbouring triangles index it. shared holds
    // places in mPositions, so shapes added earlier do not matter.
    if (mSmooth) {
        shared.reserve(grid.size());
        for (const Corner& c : grid) shared.push_back(Vertex(c));
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int i00 = r * cols + s, i01 = r * cols + s + 1, i10 = (r + 1) * cols + s,
                      i11 = (r + 1) * cols + s + 1;
            const int tris[2][3] = {{i00, i10, i11}, {i00, i11, i01}};
            for (const auto& t : tris) {
                const Vector3 outward = grid[static_cast<std::size_t>(t[0])].normal +
                                        grid[static_cast<std::size_t>(t[1])].normal +
                                        grid[static_cast<std::size_t>(t[2])].normal;
                if (mSmooth) {
                    const Matrix4x4& m = mStack.back();
                    const Vector3 a = mPositions[shared[static_cast<std::size_t>(t[0])]];
                    const Vector3 b = mPositions[shared[static_cast<std::size_t>(t[1])]];
                    const Vector3 c = mPositions[shared[static_cast<std::size_t>(t[2])]];
                    // These triangles bypass Face, so its area test and winding swap are repeated
                    // here on positions already transformed.
                    const Vector3 n = glm::cross(b - a, c - a);
                    if (glm::length(n) < 1e-10f) continue;
                    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
                    const bool swap = glm::dot(n, nm * outward) < 0.0f;
                    mIndices.push_back(shared[static_cast<std::size_t>(t[0])]);
                    mIndices.push_back(shared[static_cast<std::size_t>(swap ? t[2] : t[1])]);
                    mIndices.push_back(shared[static_cast<std::size_t>(swap ? t[1] : t[2])]);
                } else {
                    Face(grid[static_cast<std::size_t>(t[0])], grid[static_cast<std::size_t>(t[1])],
                         grid[static_cast<std::size_t>(t[2])], outward);
                }
            }
        }
}

void MeshBuilder::Tube(const Vector3& a, const Vector3& b, float ra, float rb, int segments, bool capA, bool capB) {
    const Vector3 axis = b - a;
    const float height = glm::length(axis);
    if (height < 1e-6f) return;
    Push(AlongY(a, axis));
    std::vector<Vector2> profile;
    // A cap is an extra profile point on the axis. Radii 1 and 0.5, height 2 and both caps give
    // (0, 0), (1, 0), (0.5, 2), (0, 2).
    if (capA) profile.emplace_back(0.0f, 0.0f);
    profile.emplace_back(ra, 0.0f);
    profile.emplace_back(rb, height);
    if (capB) profile.emplace_back(0.0f, height);
    Lathe(profile, segments);
    Pop();
}

// The side ends on the axis, so Lathe counts it as a cap and shades it flat even in smooth mode.
void MeshBuilder::Cone(const Vector3& base, const Vector3& tip, float r, int segments) {
    Tube(base, tip, r, 0.0f, segments, true, false);
}

// Turns a profile of (radius, height) points round the y axis. phase, in radians, moves the
// starting angle: four segments with phase PI / 4 have sides facing x and z.
void MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments, float phase) {
    const int rows = static_cast<int>(profile.size());
    if (rows < 2) return;
    segments = std::max(segments, 3);
    const auto P = [&](int i) { return profile[static_cast<std::size_t>(i)]; };
    // Each segment of the profile has its normal, square to it and away from the axis; a
    // segment that reaches the axis is a cap.
    const int segs = rows - 1;
    std::vector<Vector2> sn(static_cast<std::size_t>(segs));
    std::vector<bool> cap(static_cast<std::size_t>(segs));
    float sign = 0.0f;
    for (int i = 0; i < segs; ++i) {
        const Vector2 t = P(i + 1) - P(i);
        Vector2 n(t.y, -t.x);
        n = glm::length(n) < 1e-8f ? Vector2(1, 0) : glm::normalize(n);
        sn[static_cast<std::size_t>(i)] = n;
        cap[static_cast<std::size_t>(i)] = P(i).x == 0.0f || P(i + 1).x == 0.0f;
        // Votes on which side is out, weighted by radius. A straight wall running up gives n.x = 1
        // and a positive sum; listed downwards it gives -1, and the flip below turns all normals
        // together. Level caps add nothing, as their n.x is 0.
        sign += n.x * (P(i).x + P(i + 1).x + 1e-3f);
    }
    if (sign < 0.0f)
        for (auto& n : sn) n = -n;
    float length = 0.0f;
    std::vector<float> along(static_cast<std::size_t>(rows), 0.0f);
    for (int i = 1; i < rows; ++i) {
        // v follows the distance along the profile, not the row number: segments 1 and 3 long put
        // the rows at 0, 0.25 and 1.
        length += glm::length(P(i) - P(i - 1));
        along[static_cast<std::size_t>(i)] = length;
    }
    // A corner's normal: its segment's, blended with the neighbour's across a soft bend.
    auto cornerNormal = [&](int seg, int row) {
        const Vector2 own = sn[static_cast<std::size_t>(seg)];
        if (!mSmooth || cap[static_cast<std::size_t>(seg)]) return own;
        // Segment 2 has rows 2 and 3: row 2 borrows from segment 1, row 3 from segment 3.
        const int other = row == seg ? seg - 1 : seg + 1;
        if (other < 0 || other >= segs || cap[static_cast<std::size_t>(other)]) return own;
        const Vector2 o = sn[static_cast<std::size_t>(other)];
        // Both are unit vectors, so 0.5 means a bend of 60 degrees; sharper ones are not blended.
        if (glm::dot(own, o) < 0.5f) return own;  // a crease stays sharp
        return glm::normalize(own + o);
    };
    const bool smooth = mSmooth;
    for (int i = 0; i < segs; ++i) {
        // The flag is restored after each profile segment, not after the loop, so a cap does not
        // flatten the next wall.
        if (cap[static_cast<std::size_t>(i)]) mSmooth = false;
        for (int s = 0; s < segments; ++s) {
            Corner c[4];
            const int rowsOf[4] = {i, i + 1, i + 1, i};
            const int colsOf[4] = {s, s, s + 1, s + 1};
            for (int k = 0; k < 4; ++k) {
                const int r = rowsOf[k];
                const float u = static_cast<float>(colsOf[k]) / static_cast<float>(segments);
                const float theta = kTwoPi * u + phase;
                const Vector3 radial(exact::Cos(theta), 0.0f, exact::Sin(theta));
                const Vector2 n2 = cornerNormal(i, r);
                const float v = length > 0.0f ? along[static_cast<std::size_t>(r)] / length : 0.0f;
                c[k] = {radial * P(r).x + Vector3(0, P(r).y, 0),
                        glm::normalize(radial * n2.x + Vector3(0, n2.y, 0)),
                        {u, v}};
            }
            const Vector3 out = c[0].normal + c[1].normal + c[2].normal + c[3].normal;
            Face(c[0], c[1], c[2], out);
            Face(c[0], c[2], c[3], out);
        }
        mSmooth = smooth;
    }
}

void MeshBuilder::Prism(const std::vector<Vector2>& polygon, float depth) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3) return;
    Vector2 centre(0, 0);
    for (const Vector2& p : polygon) centre += p;
    // The mean of the corners is the hub of both end fans, so the whole outline must be visible
    // from it; a deeply bent shape would get overlapping triangles.
    centre /= static_cast<float>(n);
    const float z = depth * 0.5f;
    const bool smooth = mSmooth;
    mSmooth = false;
    Vector2 lo = polygon[0], hi = polygon[0];
    for (const Vector2& p : polygon) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector2 span = glm::max(hi - lo, Vector2(1e-6f));
    auto uvOf = [&](const Vector2& p) { return (p - lo) / span; };
    for (int i = 0; i < n; ++i) {
        const Vector2 p = polygon[static_cast<std::size_t>(i)];
        const Vector2 q = polygon[static_cast<std::size_t>((i + 1) % n)];
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 out(0, 0, side);
            Face({Vector3(centre, side * z), out, uvOf(centre)}, {Vector3(p, side * z), out, uvOf(p)},
                 {Vector3(q, side * z), out, uvOf(q)}, out);
        }
        const Vector2 edge = q - p;
        Vector3 out(edge.y, -edge.x, 0);
        const Vector2 mid = (p + q) * 0.5f - centre;
        // The polygon may run either way round. For the edge (1, -1) to (1, 1) about (0, 0), out
        // is (2, 0) and agrees with mid (1, 0); listed the other way it starts as (-2, 0) and is
        // flipped.
        if (glm::dot(Vector2(out.x, out.y), mid) < 0.0f) out = -out;
        const Corner a{Vector3(p, -z), out, {0, 0}}, b{Vector3(p, z), out, {0, 1}}, c{Vector3(q, z), out, {1, 1}},
            d{Vector3(q, -z), out, {1, 0}};
        Face(a, b, c, out);
        Face(a, c, d, out);
    }
    mSmooth = smooth;
}

// The ring lies round the y axis, and radius reaches the middle of the tube: radius 1 and
// tubeRadius 0.25 span 0.75 to 1.25 from the axis.
void MeshBuilder::Torus(float radius, float tubeRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const int cols = sides + 1;
    std::vector<Corner> grid;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float theta = kTwoPi * u;
        const Vector3 radial(exact::Cos(theta), 0, exact::Sin(theta));
        for (int k = 0; k <= sides; ++k) {
            const float v = static_cast<float>(k) / static_cast<float>(sides);
            const float phi = kTwoPi * v;
            const Vector3 n = radial * exact::Cos(phi) + Vector3(0, exact::Sin(phi), 0);
            grid.push_back({radial * radius + n * tubeRadius, n, {u, v}});
        }
    }
    for (int s = 0; s < segments; ++s)
        for (int k = 0; k < sides; ++k) {
            const Corner& c00 = grid[static_cast<std::size_t>(s * cols + k)];
            const Corner& c01 = grid[static_cast<std::size_t>(s * cols + k + 1)];
            const Corner& c10 = grid[static_cast<std::size_t>((s + 1) * cols + k)];
            const Corner& c11 = grid[static_cast<std::size_t>((s + 1) * cols + k + 1)];
            const Vector3 out = c00.normal + c01.normal + c10.normal + c11.normal;
            Face(c00, c10, c11, out);
            Face(c00, c11, c01, out);
        }
}

// points is a grid stored row by row. Normals choose the side and, in smooth mode, the shading.
// Input too short for the grid, or with fewer normals than points, adds nothing; 3 rows of 4 give
// 2 * 3 cells, 12 triangles at most.
void MeshBuilder::Surface(const std::vector<Vector3>& points, const std::vector<Vector3>& normals, int rows, int cols) {
    if (rows < 2 || cols < 2 || static_cast<int>(points.size()) < rows * cols || normals.size() < points.size()) return;
    auto corner = [&](int r, int c) {
        const std::size_t i = static_cast<std::size_t>(r * cols + c);
        return Corner{points[i],
                      normals[i],
                      {static_cast<float>(c) / static_cast<float>(cols - 1),
                       static_cast<float>(r) / static_cast<float>(rows - 1)}};
    };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const Corner a = corner(r, c), b = corner(r + 1, c), cc = corner(r + 1, c + 1), d = corner(r, c + 1);
            const Vector3 out = a.normal + b.normal + cc.normal + d.normal;
            Face(a, b, cc, out);
            Face(a, cc, d, out);
        }
}

// Passes another mesh through the current matrix, colour, UV rectangle and smooth flag like a
// shape of this builder. In flat mode its own normals pick the side and are then replaced.
void MeshBuilder::Add(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& col = mesh.colors();
    const auto& t = mesh.triangles();
    const Color tint = mColor;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Corner c[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t idx = t[i + static_cast<std::size_t>(k)];
            c[k] = {v[idx], n.empty() ? Vector3(0, 1, 0) : n[idx], uv.empty() ? Vector2(0) : uv[idx]};
        }
        const Vector3 out = n.empty() ? glm::cross(c[1].position - c[0].position, c[2].position - c[0].position)
                                      : c[0].normal + c[1].normal + c[2].normal;
        // Face paints a triangle in one colour, so the first corner's colour stands for all three.
        // Multiplying the saved tint, not mColor, keeps colours from piling up.
        if (!col.empty()) mColor = tint * col[t[i]];
        Face(c[0], c[1], c[2], out);
    }
    mColor = tint;
}

Bounds MeshBuilder::bounds() const {
    if (mPositions.empty()) return {};
    Vector3 lo = mPositions[0], hi = mPositions[0];
    for (const Vector3& p : mPositions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(mPositions);
    mesh->SetNormals(mNormals);
    mesh->SetUVs(mUvs);
    mesh->SetColors(mColors);
    mesh->SetTriangles(mIndices);
    return mesh;
}

void MeshBuilder::Clear() {
    // One identity matrix must stay on the stack, as the shape methods read its top without
    // checking.
    mStack.assign(1, Matrix4x4(1.0f));
    mColor = Color(1, 1, 1, 1);
    mUvRect = Rect(0, 0, 1, 1);
    mSmooth = false;
    mPositions.clear();
    mNormals.clear();
    mUvs.clear();
    mColors.clear();
    mIndices.clear();
}

}  // namespace loglark_content
