/*
 * Reduces a built object tree to values a test can compare: a box, a mesh count and 64-bit hashes.
 * Both walks go depth first, parent before children in child order, and carry their running result
 * by reference through the recursion. The tree hash is put together from the hashes of single
 * meshes and textures, so it covers contents but no transforms or materials.
 */
#include "tests/content/looks/LookTestSupport.h"

#include <cstring>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace loglark_content::test {

using namespace engine;

namespace {

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Vec(const std::vector<T>& v) {
        // The length goes in before the elements, so the borders between arrays count as well as
        // their bytes.
        const std::size_t n = v.size();
        Bytes(&n, sizeof n);
        if (n) Bytes(v.data(), n * sizeof(T));
    }
};

void Walk(const GameObject& go, const Matrix4x4& rootInverse, Bounds& out, bool& any, int& count) {
    if (const auto* r = go.GetComponent<MeshRenderer>(); r && r->mesh() && r->mesh()->vertexCount() > 0) {
        // Local to world, then world into root's space, so moving the root itself does not change
        // the box.
        const Matrix4x4 m = rootInverse * go.transform()->localToWorldMatrix();
        const Bounds b = r->mesh()->bounds().Transformed(m);
        if (any) {
            out.Encapsulate(b);
        } else {
            // The first box replaces the default one; encapsulating it would pull the origin into
            // the result.
            out = b;
            any = true;
        }
        ++count;
    }
    for (int i = 0; i < go.childCount(); ++i) Walk(*go.child(i), rootInverse, out, any, count);
}

void HashTree(const GameObject& go, Hasher& h) {
    if (const auto* f = go.GetComponent<MeshFilter>(); f && f->sharedMesh()) {
        const std::uint64_t m = Fingerprint(*f->sharedMesh());
        h.Bytes(&m, sizeof m);
    }
    if (const auto* s = go.GetComponent<SpriteRenderer>(); s && s->sprite() && s->sprite()->texture) {
        const std::uint64_t t = Fingerprint(*s->sprite()->texture);
        h.Bytes(&t, sizeof t);
    }
    for (int i = 0; i < go.childCount(); ++i) HashTree(*go.child(i), h);
}

}  // namespace

Bounds DrawnBounds(const GameObject& root) {
    Bounds out;
    bool any = false;
    int count = 0;
    Walk(root, root.transform()->worldToLocalMatrix(), out, any, count);
    return out;
}

int MeshCount(const GameObject& root) {
    Bounds out;
    bool any = false;
    int count = 0;
    Walk(root, root.transform()->worldToLocalMatrix(), out, any, count);
    return count;
}

std::uint64_t Fingerprint(const Mesh& mesh) {
    Hasher h;
    h.Vec(mesh.vertices());
    h.Vec(mesh.normals());
    h.Vec(mesh.uv());
    h.Vec(mesh.colors());
    h.Vec(mesh.triangles());
    return h.h;
}

std::uint64_t Fingerprint(const Texture& texture) {
    Hasher h;
    // The size is hashed too, because a 2x8 and a 4x4 texture can hold the same 16 pixels.
    const int size[2] = {texture.width(), texture.height()};
    h.Bytes(size, sizeof size);
    h.Vec(texture.pixels());
    return h.h;
}

std::uint64_t Fingerprint(const GameObject& root) {
    Hasher h;
    HashTree(root, h);
    return h.h;
}

}  // namespace loglark_content::test
