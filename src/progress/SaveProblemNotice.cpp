#include "progress/SaveProblemNotice.h"

#include "platform/report.h"
#include "platform/settings.h"

using namespace platform;

void SaveProblemNotice::Awake() {
  Engine::Current().Get<Reports>().Register("saveProblem", this, [] () -> nlohmann::json {
    std::string problem = PlayerPrefs::SaveProblem();
    if (problem.empty()) return nullptr;
    return problem;
  });
}

// Asking the store costs no file access, so it is asked every frame: a write can start
// failing at any moment (the race end pays out long after the race began).
void SaveProblemNotice::Update() {
  std::string problem = PlayerPrefs::SaveProblem();
  if (!label || problem == shown_) return;
  label->gameObject().SetActive(!problem.empty());
  label->text = kHeadline;
  label->text += '\n';
  label->text += problem;
  shown_ = std::move(problem);
}
