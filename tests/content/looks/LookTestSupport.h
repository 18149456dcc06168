#pragma once
// Helpers for the look tests: the box around everything an object draws, in its own space,
// and fingerprints of meshes and textures.

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace loglark_content::test {

// The box around every mesh drawn under `root` (root included), in root's space. Empty
// (no size, at the origin) when nothing is drawn.
engine::Bounds DrawnBounds(const engine::GameObject& root);
// The number of mesh renderers under root.
int MeshCount(const engine::GameObject& root);

// A hash of every vertex, normal, uv, colour and index, or of every pixel.
std::uint64_t Fingerprint(const engine::Mesh& mesh);
std::uint64_t Fingerprint(const engine::Texture& texture);
// Of everything drawn under root (meshes and sprite textures), in tree order.
std::uint64_t Fingerprint(const engine::GameObject& root);

}  // namespace loglark_content::test
