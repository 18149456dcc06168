/*
 * Holds the shader sources for two pipelines: lit, instanced meshes and plain textured quads. Each
 * vertex stage hands its values to the fragment stage through variables matched by name, so an out
 * and its in must change together. The attribute locations must agree with the vertex layout set
 * up by the drawing code. The mesh stage packs two things in iEmission: the colour in rgb and the
 * light mask in a, rounded to an integer by adding 0.5.
 */
#pragma once
// The renderer's GLSL, written once for GLSL 3.30 and GLSL ES 3.00 (GlShader adds the version
// line): no fixed-function names, explicit attribute locations, one fragment output.

namespace engine::GlShaders {

// Meshes, instanced: the per-instance matrix, colour, texture tiling, emission and light mask
// follow the per-vertex attributes.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUvTransform;
layout(location = 10) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
flat out int vLightMask;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    // Inverse transpose keeps normals right under non-uniform scale.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vColor = aColor * iColor;
    vEmission = iEmission.rgb;
    vLightMask = int(iEmission.a + 0.5);
    gl_Position = uViewProjection * world;
}
)";

// Mask bits 0 and 1 switch the directional lights and bits 2 to 5 the point lights: mask 5 (binary
// 101) lets in directional light 0 and point light 0. The loops have fixed bounds equal to the
// array sizes, and the counts cut them short. uDirectionalDirection points away from the light and
// is not normalized here, so it must arrive with unit length. Point light fades to zero at its
// range: at half the range fall is 1 - 0.25 = 0.75, squared 0.5625. Emission is added after
// lighting, so it also shows on unlit meshes.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
flat in int vLightMask;
uniform sampler2D uMainTex;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[2];
uniform vec3 uDirectionalColor[2];
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uCameraPosition;
uniform float uGlossiness;
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUv) * vColor;
    vec3 rgb = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorldPosition);
        vec3 diffuse = uAmbient;
        vec3 specular = vec3(0.0);
        float shininess = mix(4.0, 256.0, uGlossiness);
        for (int i = 0; i < 2; ++i) {
            if (i >= uDirectionalCount || ((vLightMask >> i) & 1) == 0) continue;
            vec3 l = -uDirectionalDirection[i];
            float nl = max(dot(n, l), 0.0);
            diffuse += uDirectionalColor[i] * nl;
            if (uGlossiness > 0.0 && nl > 0.0)
                specular += uDirectionalColor[i] * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * uGlossiness;
        }
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount || ((vLightMask >> (2 + i)) & 1) == 0) continue;
            vec3 d = uPointPositionRange[i].xyz - vWorldPosition;
            float range = max(uPointPositionRange[i].w, 0.0001);
            float dist = length(d);
            float fall = clamp(1.0 - (dist * dist) / (range * range), 0.0, 1.0);
            vec3 l = d / max(dist, 0.0001);
            float nl = max(dot(n, l), 0.0);
            diffuse += uPointColor[i] * nl * fall * fall;
            if (uGlossiness > 0.0 && nl > 0.0)
                specular += uPointColor[i] * fall * fall * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * uGlossiness;
        }
        rgb = rgb * diffuse + specular;
    }
    fragColor = vec4(rgb + vEmission, albedo.a);
}
)";

// Sprites, particles, trails and UI: positions already in the world (or in screen pixels).
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With uAlphaTexture at 1 the red channel becomes alpha and the colour comes from the vertex
// alone: coverage 0.5 under colour (1, 0, 0, 0.8) gives (1, 0, 0, 0.4). Otherwise texel and vertex
// colour are multiplied channel by channel.
inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uMainTex, vUv);
    // Glyph pages hold coverage only.
    if (uAlphaTexture == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

}  // namespace engine::GlShaders
