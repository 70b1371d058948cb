/*
 * Draws a camera's view of the scene: the mesh renderers with the sky between opaque and
 * transparent ones, and the particles in a call of their own. Build must succeed first, as it
 * makes the programs, the empty vertex array and the particle stream. DrawRenderers collects the
 * visible items, sorts them, gives the lighting to every lit program and then draws item by item.
 * litInUse_ remembers the bound lit program between items, and textures_ is set only while
 * DrawRenderers runs. DrawParticles tests against the depth buffer without writing to it, so it
 * belongs after the opaque scene.
 */
#include "platform/gl/gl_world_pass.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine.h"
#include "platform/gl/gl_shaders.h"
#include "platform/particles.h"
#include "platform/scene.h"

namespace platform::gl {
namespace {

constexpr Vec3 kHaze{0.86f, 0.93f, 1.0f};       // what the horizon fades into
constexpr float kHorizonHaze = 0.6f;            // share of haze in the horizon colour
// Not of length 1; SetLighting normalises it.
constexpr Vec3 kDefaultToSun{0.35f, 0.85f, -0.4f};
constexpr Vec3 kDefaultSunColour{1.0f, 0.96f, 0.88f};
constexpr Vec3 kGroundBounce{0.32f, 0.28f, 0.22f};
constexpr float kFogStartPerFar = 0.08f;         // fog starts at this share of the far plane
constexpr float kFogEndPerFar = 0.45f;

Vec3 ToVec3(Color c) { return {c.r, c.g, c.b}; }

// rfind with position 0 can match only at the start, so this is a prefix test.
bool IsDrawn(const Material& material) { return material.shader.rfind("Hidden/", 0) != 0; }
bool IsLit(const Material& material) { return material.shader.rfind("Unlit", 0) != 0; }
// Materials painted per pixel, by shader name; a plain one with a picture shows it.
int PatternOf(const Material& material, bool textured) {
  // These names win over a picture: a "Planks" material with a texture still gets the planks
  // pattern.
  if (material.shader == "Terrain") return shaders::kTerrainPattern;
  if (material.shader == "Planks") return shaders::kPlanksPattern;
  if (material.shader == "Chequer") return shaders::kChequerPattern;
  return textured ? shaders::kTexturedPattern : shaders::kPlainPattern;
}

// The pattern is fixed when the shader is compiled, so each entry of lit_ becomes a program of its
// own.
std::string LitSource(int pattern, const char* body) {
  return "#define PATTERN " + std::to_string(pattern) + "\n" + shaders::kWorldShared + body;
}

void SetVec3(Program& program, const char* name, Vec3 v) { glUniform3f(program.Uniform(name), v.x, v.y, v.z); }

// With several directional lights the first enabled one found counts; null makes SetLighting use
// the default sun.
const Light* SceneSun() {
  for (const Light* light : FindObjectsOfType<Light>()) {
    if (light->enabled() && light->type == Light::Type::Directional) return light;
  }
  return nullptr;
}

}  // namespace

WorldPass::~WorldPass() {
  glDeleteVertexArrays(1, &emptyVao_);
}

// Returns the first error, or an empty string on success. An error leaves the later programs, the
// vertex array and the particle stream unmade, so nothing may be drawn after one.
std::string WorldPass::Build() {
  for (int pattern = 0; pattern < shaders::kPatterns; ++pattern) {
    const std::string vertex = LitSource(pattern, shaders::kWorldVertexBody);
    const std::string fragment = LitSource(pattern, shaders::kWorldFragmentBody);
    if (std::string error = lit_[pattern].Build(vertex.c_str(), fragment.c_str()); !error.empty()) return error;
    lit_[pattern].Use();
    // Sampler uniforms stay with their program, so setting this once is enough; 0 is the unit
    // BindMainTexture selects.
    glUniform1i(lit_[pattern].Uniform("uMainTex"), 0);
  }
  for (auto [program, vertex, fragment] : {std::tuple{&sky_, shaders::kSkyVertex, shaders::kSkyFragment},
                                           std::tuple{&particles_, shaders::kParticleVertex, shaders::kParticleFragment}}) {
    if (std::string error = program->Build(vertex, fragment); !error.empty()) return error;
  }
  glGenVertexArrays(1, &emptyVao_);
  particleStream_ = std::make_unique<StreamBuffer>(std::vector<int>{3, 2, 4});  // position, corner, colour
  return {};
}

WorldPass::Sky WorldPass::SkyOf(const Camera& camera) {
  const Vec3 zenith = ToVec3(camera.backgroundColor);
  // A horizon alpha of 0 means the camera has no horizon colour of its own. The zenith is then
  // taken 60% of the way to the haze: (0.2, 0.5, 0.9) becomes about (0.60, 0.76, 0.96).
  if (camera.horizonColor.a > 0) return {zenith, ToVec3(camera.horizonColor)};
  return {zenith, Lerp(zenith, kHaze, kHorizonHaze)};
}

void WorldPass::DrawSky(const Camera& camera) {
  const Sky sky = SkyOf(camera);
  // Only where the depth buffer still holds the far plane: early depth tests skip the rest.
  glEnable(GL_DEPTH_TEST);
  // GL_LEQUAL lets the sky through where its depth equals the stored far plane; GL_LESS would
  // reject it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  sky_.Use();
  litInUse_ = nullptr;  // the next lit item must bind its program again
  glUniform1i(sky_.Uniform("uBands"), shaders::kSkyBands);
  SetVec3(sky_, "uZenith", sky.zenith);
  SetVec3(sky_, "uHorizon", sky.horizon);
  // The sky reads no vertex attributes, but a core profile still needs a vertex array bound to
  // draw.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6 * shaders::kSkyBands);
}

// The items hold plain pointers to materials and meshes, so they are good only while the scene and
// the mesh cache stay unchanged during this pass.
std::vector<WorldPass::Item> WorldPass::Collect(const CameraView& view, MeshCache& meshes) const {
  std::vector<Item> items;
  for (GameObject* object : Engine::Current().objects()) {
    if (!object->activeInHierarchy() || !view.Shows(object->layer())) continue;
    for (const MeshRenderer* renderer : object->GetComponents<MeshRenderer>()) {
      // The material is dereferenced unchecked, so an enabled renderer must have one.
      if (!renderer->enabled() || !IsDrawn(*renderer->sharedMaterial())) continue;
      const ShapeToDraw shape = meshes.ShapeOf(*renderer);
      if (!shape.mesh) continue;
      const Transform& t = object->transform();
      const Vec3 scale = Scale(t.lossyScale(), shape.scale);
      // Both matrices use the combined scale of object and shape. Depth is that of the object's
      // origin, so large objects are sorted by their centre and not by their nearest surface.
      items.push_back({TranslateRotateScale(t.position(), t.rotation(), scale), NormalMatrix(t.rotation(), scale),
                       renderer->sharedMaterial().get(), shape.mesh, view.DepthOf(t.position()),
                       renderer->meshKind == MeshRenderer::MeshKind::Quad});
    }
  }
  return items;
}

void WorldPass::SetLighting(const CameraView& view) {
  const Sky sky = SkyOf(*view.camera);
  const Light* sun = SceneSun();
  // A light's forward is the way its rays travel, so the direction to the sun is its opposite.
  const Vec3 toSun = sun ? -sun->transform().forward() : kDefaultToSun.normalized();
  const Vec3 sunColour = sun ? ToVec3(sun->color) * sun->intensity : kDefaultSunColour;
  const float far = view.camera->farClipPlane;
  const Camera& camera = *view.camera;
  // Equal values, such as 0 and 0, select the default range: a far plane at 1000 gives fog from 80
  // to 450.
  const bool ownFog = camera.fogEnd > camera.fogStart;
  // Uniforms belong to a program, so each variant needs its own copy of the view and the light.
  for (Program& lit : lit_) {
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
    SetVec3(lit, "uCameraPosition", view.position);
    SetVec3(lit, "uToLight", toSun);
    SetVec3(lit, "uLightColor", sunColour * 0.85f);
    SetVec3(lit, "uSkyAmbient", Lerp(sky.horizon, Vec3::one(), 0.3f) * 0.55f);
    SetVec3(lit, "uGroundAmbient", kGroundBounce);
    SetVec3(lit, "uFogColor", sky.horizon);
    glUniform2f(lit.Uniform("uFogRange"), ownFog ? camera.fogStart : far * kFogStartPerFar,
                ownFog ? camera.fogEnd : far * kFogEndPerFar);
  }
  // The loop bound programs behind LitFor's back, so the remembered one no longer holds.
  litInUse_ = nullptr;
}

// Skips binding a program that is already in use. This works only if code that binds another one
// clears litInUse_; DrawParticles can do without, as SetLighting clears it before the next items.
Program& WorldPass::LitFor(int pattern) {
  Program& lit = lit_[pattern];
  if (&lit != litInUse_) {
    lit.Use();
    litInUse_ = &lit;
  }
  return lit;
}

void WorldPass::DrawItem(const Item& item) {
  const Material& m = *item.material;
  // Comes before the program is chosen, because whether there is a picture helps decide the
  // pattern.
  const bool textured = BindMainTexture(m);
  Program& lit = LitFor(PatternOf(m, textured));
  // Items share programs, so values left by the previous item must be overwritten here.
  glUniformMatrix4fv(lit.Uniform("uModel"), 1, GL_FALSE, item.model.data());
  glUniformMatrix3fv(lit.Uniform("uNormalMatrix"), 1, GL_FALSE, item.normalMatrix.data());
  glUniform4f(lit.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1i(lit.Uniform("uLit"), IsLit(m) ? 1 : 0);
  glUniform4f(lit.Uniform("uTopColor"), m.topColor.r, m.topColor.g, m.topColor.b, m.topColor.a);
  glUniform1f(lit.Uniform("uTopDepth"), m.GetFloat("_TopDepth"));
  // Cell sizes of zero or less reach the shader as 0.01.
  glUniform1f(lit.Uniform("uCell"), std::max(m.GetFloat("_Cell"), 0.01f));
  glUniform1f(lit.Uniform("uSaturation"), m.HasFloat("_Saturation") ? m.GetFloat("_Saturation") : 1.0f);
  // Without a picture the old transform stays in the program; PatternOf does not pick the textured
  // pattern then.
  if (textured) {
    const Vec2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
    glUniform4f(lit.Uniform("uTexTransform"), scale.x, scale.y, offset.x, offset.y);
  }
  item.mesh->Draw();
}

bool WorldPass::BindMainTexture(const Material& material) {
  // Upload binds to the active unit, so unit 0 has to be selected first.
  glActiveTexture(GL_TEXTURE0);
  return textures_->Upload(material.mainTexture) != 0;
}

void WorldPass::DrawRenderers(const CameraView& view, MeshCache& meshes, TextureCache& textures, bool withSky) {
  textures_ = &textures;
  std::vector<Item> items = Collect(view, meshes);
  // Alpha 1 and above counts as opaque. The iterator stays valid through the sorts, as they only
  // move items within the vector.
  const auto transparent = std::stable_partition(items.begin(), items.end(), [](const Item& i) { return i.material->color.a >= 1; });
  // Near to far for the opaque ones, so the ground hides the scenery behind it before
  // those pixels are shaded (software rasterisers gain most from this).
  std::stable_sort(items.begin(), transparent, [](const Item& a, const Item& b) { return a.depth < b.depth; });
  // Far to near, since blending needs what lies behind to be in the picture already.
  std::stable_sort(transparent, items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  SetLighting(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  for (auto it = items.begin(); it != transparent; ++it) DrawItem(*it);
  // After the opaque items, so covered pixels are skipped, and before the transparent ones, so
  // they blend over the sky.
  if (withSky) DrawSky(*view.camera);
  glEnable(GL_BLEND);
  // Alpha has its own factors to keep the picture opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 = 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still hidden by opaque ones but do not hide each other.
  glDepthMask(GL_FALSE);
  // Negative values pull a decal towards the camera, so a quad lying on a surface does not flicker
  // against it.
  glPolygonOffset(-1, -4);
  for (auto it = transparent; it != items.end(); ++it) {
    if (it->material->color.a <= 0) continue;
    if (it->decal) glEnable(GL_POLYGON_OFFSET_FILL);
    DrawItem(*it);
    // Switched off after each item so the offset does not carry over to the next one, which may
    // not be a decal.
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  // glClear obeys the depth mask too, so leaving it off would keep a later clear from resetting
  // the depth.
  glDepthMask(GL_TRUE);
  textures_ = nullptr;
}

void WorldPass::DrawParticles(const CameraView& view) {
  particleVertices_.clear();
  const Vec3 right = view.right(), up = view.up();
  // Two triangles per particle, sharing the diagonal from (-1, -1) to (1, 1).
  constexpr Vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
    if (!view.Shows(system->gameObject().layer())) continue;
    for (const Particle& p : system->particles()) {
      // A lifetime of 0 or less counts as fully aged and gives alpha 0. Otherwise the fade starts
      // slowly: 75% is left at half the life and 19% at nine tenths.
      const float life = p.lifetime > 0 ? mathf::Clamp01(p.age / p.lifetime) : 1;
      const float alpha = p.color.a * (1 - life * life);  // fades out towards the end of its life
      for (const Vec2& c : kCorners) {
        // The corners reach from -1 to 1, so half the size makes p.size the full width; right and
        // up turn the square to the camera.
        const Vec3 at = p.position + (right * c.x + up * c.y) * (p.size * 0.5f);
        // Nine floats in the order of the stream's {3, 2, 4} attributes; the two must be changed
        // together.
        particleVertices_.insert(particleVertices_.end(), {at.x, at.y, at.z, c.x, c.y, p.color.r, p.color.g, p.color.b, alpha});
      }
    }
  }
  // Leaves before any GL state is touched.
  if (particleVertices_.empty()) return;
  particles_.Use();
  glUniformMatrix4fv(particles_.Uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  particleStream_->BeginFrame();
  // One draw for the particles of all shown systems, in the order found and not sorted by depth.
  particleStream_->Draw(particleVertices_);
  glDepthMask(GL_TRUE);
}

}  // namespace platform::gl
