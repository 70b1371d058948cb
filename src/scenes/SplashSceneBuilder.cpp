/*
 * Builds the boot and title stages as scenes of GUI sprites and labels, and returns the
 * SplashScreen component that holds each stage's timings. BuildStage loads the splash content anew
 * for the stage it is asked for, and a StageBuilder then lays out the elements, copies the times
 * across and attaches the logo's shapes last. A failed load yields a bare SplashScreen with zero
 * times instead. The jingle's clip lives in a static map keyed by content folder, so it outlasts
 * the scene that first asked for it.
 */
#include "scenes/AdsBuilder.h"
#include "scenes/ServicesBuilder.h"
#include "scenes/SplashSceneBuilder.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "garage/SplashScreen.h"
#include "platform/audio.h"
#include "platform/audio_synth.h"
#include "platform/engine.h"
#include "platform/gui.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/GuiCamera.h"
#include "scenes/GuiLayoutFile.h"
#include "scenes/HudElements.h"
#include "scenes/HudIcons.h"
#include "scenes/SoundBank.h"
#include "scenes/SoundRecipeReader.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Both stages share this list, so the file is loaded with the same keys whichever stage is being
// built. The keys StageBuilder passes to the layout below all come from here.
constexpr std::array<std::string_view, 8> kElements = {"black_screen", "boot_emblem",  "boot_name",
                                                       "title_hills",  "title_emblem", "title_name",
                                                       "title_tagline", "title_hint"};
constexpr float kCoverDepth = -10;  // GUI units nearer the camera than the stage's picture
// Bounds the jingle's delay as well as the three times of a stage.
constexpr float kMaxStageSeconds = 10;
constexpr std::size_t kMaxTextBytes = 80;

// One table serves both the boot and the title section, so a range changed here changes for both.
constexpr NumberField<SplashContent::StageTimes> kStageFields[] = {
    {"in", 0.0f, kMaxStageSeconds, &SplashContent::StageTimes::in},
    {"on", 0.0f, kMaxStageSeconds, &SplashContent::StageTimes::on},
    {"out", 0.0f, kMaxStageSeconds, &SplashContent::StageTimes::out},
};

// Only the name has a lower bound of 1; the tagline and the hint take 0 and so may be empty.
void ReadTexts(ContentObject texts, SplashContent& content) {
  content.name = texts.Text("name", 1, kMaxTextBytes);
  content.tagline = texts.Text("tagline", 0, kMaxTextBytes);
  content.hint = texts.Text("hint", 0, kMaxTextBytes);
  texts.Finish();
}

// Each key is paired with the address of the colour it fills. One entry has to spell out
// std::pair, because the list's element type is deduced from it and the bare braces follow.
void ReadLooks(ContentObject looks, SplashContent& content) {
  for (auto [key, colour] : {std::pair{"boot_background", &content.bootBackground},
                             {"title_background", &content.titleBackground},
                             {"name", &content.nameColour},
                             {"tagline", &content.taglineColour},
                             {"hint", &content.hintColour},
                             {"cover", &content.cover}}) {
    *colour = looks.Colour(key);
  }
  looks.Finish();
}

// Runs inside LoadGuiLayout, through the lambda in SplashContent::Load, and fills the content in
// place.
void ReadSections(ContentObject& root, SplashContent& content) {
  ContentObject stages = root.Object("stages");
  ReadNumberSection<SplashContent::StageTimes>(stages.Object("boot"), content.boot, kStageFields);
  ReadNumberSection<SplashContent::StageTimes>(stages.Object("title"), content.title, kStageFields);
  stages.Finish();
  content.jingleDelaySeconds = root.Float("jingle_delay", 0, kMaxStageSeconds);
  ReadTexts(root.Object("texts"), content);
  ReadLooks(root.Object("looks"), content);
  // Kept as a named object because ReadSoundRecipe takes it by reference and leaves Finish to its
  // caller, unlike ReadTexts and ReadLooks, which finish their own.
  ContentObject jingle = root.Object("jingle");
  content.jingle = ReadSoundRecipe(jingle);
  jingle.Finish();
}

// Made once per content folder; the samples only where something can be heard.
AudioClipRef JingleClip(const fs::path& contentDir, const SynthRecipe& recipe) {
  // Indexing the map adds an empty entry for a new folder, and the reference lets the assignment
  // below fill that entry. A clip already made keeps its length, whatever recipe is passed later.
  static std::map<fs::path, AudioClipRef> clips;
  AudioClipRef& clip = clips[contentDir];
  if (!clip) {
    // Rounds the length to a whole number of samples. If the rate were 1000, a length of 0.3504 s
    // would become round(350.4) / 1000 = 0.35 s.
    const float rate = static_cast<float>(kSynthRate);
    clip = AudioClip::Create("jingle", std::round(recipe.lengthSeconds * rate) / rate);
  }
  // Tested on each call, not just when the clip is made, so a clip first created headless still
  // gets its samples if a later call is not headless.
  if (clip->samples.empty() && !Engine::Current().config().headless) clip->samples = Synthesise(recipe, clip->frequency);
  return clip;
}

class StageBuilder {
 public:
  StageBuilder(const SplashContent& content, const fs::path& contentDir)
      : content_(content), contentDir_(contentDir), elements_(content.layout, SoundBank::Shared(contentDir).value) {}

  // The root group comes first because the elements are parented to it. The SplashScreen sits on
  // an object of its own, outside that group.
  SplashScreen* Build(bool first) {
    Camera* camera = BuildGuiCamera();
    camera->clearColor = true;  // nothing is drawn beneath the stage's picture
    camera->backgroundColor = first ? content_.bootBackground : content_.titleBackground;
    GameObject* root = elements_.Group(first ? "BootStage" : "TitleStage", nullptr);
    first ? BuildBoot(&root->transform()) : BuildTitle(&root->transform());
    GameObject* object = GameObject::Create("SplashScreen");
    auto* splash = object->AddComponent<SplashScreen>();
    const SplashContent::StageTimes& times = first ? content_.boot : content_.title;
    splash->inTime = times.in;
    splash->onTime = times.on;
    splash->outTime = times.out;
    splash->isQuorrel = first;
    splash->jingleDelaySeconds = content_.jingleDelaySeconds;
    // Only the boot stage carries an AudioSource and only the title has a cover, so blackScreen is
    // not set here for boot.
    if (first) {
      auto* jingle = object->AddComponent<AudioSource>();
      jingle->clip = JingleClip(contentDir_, content_.jingle);
      // Keeps the jingle from starting with the scene; its start is subject to the delay handed to
      // the SplashScreen above.
      jingle->playOnAwake = false;
    } else {
      splash->blackScreen = Cover(&root->transform());
    }
    // Comes after the sprites that hold the shapes have been made.
    DrawShapes();
    return splash;
  }

 private:
  // The name's text and colour are the same in both stages; only the rectangle differs, boot_name
  // here and title_name in the title.
  void BuildBoot(Transform* root) {
    Shapes("BootEmblem", "boot_emblem", root);
    Text("BootName", "boot_name", root, content_.name, content_.nameColour);
  }

  void BuildTitle(Transform* root) {
    Shapes("TitleHills", "title_hills", root);
    Shapes("TitleEmblem", "title_emblem", root);
    Text("TitleName", "title_name", root, content_.name, content_.nameColour);
    Text("TitleTagline", "title_tagline", root, content_.tagline, content_.taglineColour);
    Text("TitleHint", "title_hint", root, content_.hint, content_.hintColour);
  }

  // A place for the logo's shapes: a sprite with no face of its own, so the shapes show
  // and hide with it.
  void Shapes(const char* name, std::string_view key, Transform* parent) {
    elements_.Element<PackedSprite>(name, key, parent)->drawsFace = false;
  }

  // The character size is the height of the element's rectangle, so a rectangle 40 units high
  // gives size 40 and the layout file alone sets the text's size.
  void Text(const char* name, std::string_view key, Transform* parent, const std::string& text, Color colour) {
    SpriteText* label = elements_.Label(name, key, parent, text);
    label->characterSize = content_.layout.Element(key).height;
    label->color = colour;
  }

  // Opaque at first: the title stage fades it away and back.
  GameObject* Cover(Transform* root) {
    auto* cover = elements_.Element<PackedSprite>("BlackScreen", "black_screen", root);
    cover->color = content_.cover;
    // Keeps the x and y the layout gave and replaces only the depth, so the cover lies in front of
    // the rest of the stage.
    Vec3 at = cover->transform().localPosition();
    cover->transform().SetLocalPosition({at.x, at.y, kCoverDepth});
    return &cover->gameObject();
  }

  void DrawShapes() const {
    const auto icons = HudIcons::Load(SplashContent::LogoFile(contentDir_));
    // A logo that cannot be read costs only the shapes: the texts, timings and jingle of the stage
    // stay as built.
    if (!icons.ok()) return Debug::LogError("splash scene: " + icons.error);
    icons.value.Attach();
  }

  // Both are references, so the content and the folder path must outlive the builder. BuildStage
  // uses it within a single expression while both are alive.
  const SplashContent& content_;
  const fs::path& contentDir_;
  HudElements elements_;
};

// Without its content a stage shows nothing and moves straight on: the game still starts.
SplashScreen* BuildStage(const fs::path& contentDir, bool first) {
  const auto content = SplashContent::Load(SplashContent::File(contentDir));
  if (content.ok()) return StageBuilder(content.value, contentDir).Build(first);
  Debug::LogError("splash scene: " + content.error);
  auto* splash = GameObject::Create("SplashScreen")->AddComponent<SplashScreen>();
  splash->inTime = splash->onTime = splash->outTime = 0;
  // Set even without content, so the component still knows which of the two stages it stands for.
  splash->isQuorrel = first;
  return splash;
}

}  // namespace

ContentLoad<SplashContent> SplashContent::Load(const fs::path& file) {
  SplashContent content;
  // The lambda writes into the local content while the layout is being read. On an error that
  // half-filled content is dropped and an empty one returned with the message.
  const auto layout =
      LoadGuiLayout(file, kElements, [&content](ContentObject& root) { ReadSections(root, content); });
  if (!layout.ok()) return {{}, layout.error};
  content.layout = layout.value;
  return {content, {}};
}

fs::path SplashContent::File(const fs::path& contentDir) { return contentDir / "splash" / "splash.json"; }

fs::path SplashContent::LogoFile(const fs::path& contentDir) { return contentDir / "splash" / "logo.json"; }

SplashScreen* BuildBootScene(const fs::path& contentDir) {
  // Only the boot scene does this, as the app's first; the title scene goes straight to its stage.
  EnsureGameServicesManager(contentDir);
  EnsureAdsManager(contentDir, BannerInScene::Hidden);
  return BuildStage(contentDir, true);
}

SplashScreen* BuildTitleScene(const fs::path& contentDir) { return BuildStage(contentDir, false); }

// The default content folder is looked up each time a scene is built, not when it is registered.
void RegisterSplashScenes() {
  SceneManager::Register(std::string(SplashScreen::kBootScene), [] { BuildBootScene(); });
  SceneManager::Register(std::string(SplashScreen::kTitleScene), [] { BuildTitleScene(); });
}
