/*
 * Builds the filter material when the component is enabled and gives it to the renderer with the
 * current saturation, or null while there is none.
 */
#include "controls/CameraColorFilter.h"

using namespace platform;

void CameraColorFilter::OnEnable() {
  const std::string shader = Shader::Find(filterShader.empty() ? Shader::kColorFilter : std::string_view(filterShader));
  if (shader.empty()) return;
  _mat = std::make_shared<Material>(shader);
  _mat->name = "ColorFilter";
}

void CameraColorFilter::OnDisable() { _mat.reset(); }

const Material* CameraColorFilter::OnRenderImage() {
  if (!_mat) return nullptr;
  _mat->SetFloat(kSaturation, saturation);
  return _mat.get();
}
