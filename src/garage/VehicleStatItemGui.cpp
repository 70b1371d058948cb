/*
 * Turns a rating into its word and the visibility of three bars, skipping any widget the scene
 * left unset.
 */
#include "garage/VehicleStatItemGui.h"

namespace {

const char* Word(StatLevel level) {
  switch (level) {
    case StatLevel::Low: return "low";
    case StatLevel::Medium: return "med";
    case StatLevel::High: return "high";
  }
  return "";
}

void ShowIf(const platform::Ref<platform::GameObject>& image, bool shown) {
  if (image) image->SetActive(shown);
}

}  // namespace

void VehicleStatItemGui::Set(StatLevel level) {
  if (levelText) levelText->text = Word(level);
  // All three bars are set on each call, so the bar of an earlier rating goes out.
  ShowIf(highImage, level == StatLevel::High);
  ShowIf(medImage, level == StatLevel::Medium);
  ShowIf(lowImage, level == StatLevel::Low);
}
