// The drawing device under vt::Renderer: textures and coloured, textured
// triangles in output pixels (y down, origin top-left), with a clip
// rectangle. It draws through whichever SDL renderer the platform opened; with
// no platform open every call is a harmless no-op, so code that draws can run
// in plain unit tests.
//
// Textures are straight-alpha RGBA8 and blended the usual way
// (src·a + dst·(1−a)); a vertex colour multiplies the texel.
//
// Depends on: engine/core/math.h (SDL2 in the .cpp).
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace vt::gpu {

using TextureId = uint32_t;  // 0: none

struct Vertex {
  Vec2 position;  // pixels
  Color color;
  Vec2 uv;  // 0..1 across the texture
};

// True while a renderer is open.
bool available();
// True when it draws on the CPU (SDL's software renderer).
bool software();
// Grows by one every time a renderer is opened; textures made under an older
// one are gone and must be uploaded again.
uint32_t generation();

// rgba may be null (the texture starts transparent). smooth: linear filtering.
TextureId CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true);
void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba, int pitchBytes);
void DestroyTexture(TextureId id);

// texture 0 draws plain colour.
void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
// A clip in pixels (x, y top-left); nullptr switches clipping off.
void SetClip(const Rect* pixels);
void Clear(Color color);

// Counters for benchmarks and tests, reset by ResetStats.
struct Stats {
  int drawCalls = 0;
  int triangles = 0;
};
const Stats& stats();
void ResetStats();

}  // namespace vt::gpu
