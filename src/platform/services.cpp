/*
 * Answers game-services requests when no platform kit is installed. Each request is logged as
 * refused; one that takes a callback has it called with the same error before the method returns,
 * and a cloud write returns false instead. Services starts out with this kit, so Current has one
 * to return before Install brings another.
 */
#include "platform/services.h"

#include <string>

#include "platform/log.h"

namespace platform {

namespace {

// The unavailable kit's answer to every request.
constexpr int kNotAvailableCode = 16;  // the phone kit's "API not connected"

ServicesError NotAvailable() { return {kNotAvailableCode, "no game services on this device", "services"}; }

void Refuse(const std::string& what) { Debug::Log("services: not signed in (no game services here); " + what); }

}  // namespace

void ServicesKit::Authenticate(bool interactive) {
  Refuse(std::string(interactive ? "interactive" : "silent") + " sign-in skipped");
}

void ServicesKit::LoadAchievementDescriptions(ServicesLoaded<AchievementDescription> done) {
  Refuse("no achievement descriptions");
  // The list is empty as well, so only the error tells this from a load that found nothing.
  // Calling an empty std::function would throw, hence the test.
  if (done) done({}, NotAvailable());
}

void ServicesKit::LoadAchievements(ServicesLoaded<AchievementProgress> done) {
  Refuse("no achievement progress");
  if (done) done({}, NotAvailable());
}

void ServicesKit::ReportAchievementProgress(std::string_view key, double percent, ServicesCompletion done) {
  Refuse("progress " + std::to_string(percent) + " for " + std::string(key) + " dropped");
  if (done) done(false, NotAvailable());
}

void ServicesKit::ReportScore(std::string_view leaderboardKey, std::int64_t score, ServicesCompletion done) {
  Refuse("score " + std::to_string(score) + " for " + std::string(leaderboardKey) + " dropped");
  if (done) done(false, NotAvailable());
}

void ServicesKit::ShowAchievementsView(ViewClosed closed) {
  Refuse("no achievements view");
  if (closed) closed("unavailable", NotAvailable());
}

void ServicesKit::ShowLeaderboardsView(ViewClosed closed) {
  Refuse("no leaderboards view");
  if (closed) closed("unavailable", NotAvailable());
}

bool ServicesKit::SetString(std::string_view key, std::string_view) {
  Refuse("cloud value " + std::string(key) + " not kept");
  return false;
}

bool ServicesKit::SetFloat(std::string_view key, float) {
  Refuse("cloud value " + std::string(key) + " not kept");
  return false;
}

bool ServicesKit::SetBytes(std::string_view key, std::span<const std::uint8_t>) {
  Refuse("cloud value " + std::string(key) + " not kept");
  return false;
}

// Does not raise `synchronizeCompleted`, so no caller should block on it.
void ServicesKit::Synchronize() { Refuse("no cloud to synchronise with"); }

Services::Services(Engine& /*engine*/) : kit_(std::make_unique<ServicesKit>()) {}

Services::~Services() = default;

void Services::Install(std::unique_ptr<ServicesKit> kit) {
  // A null kit is ignored, which keeps kit() free to dereference the pointer. A replacement
  // destroys the old kit with its events, so references and subscriptions to it end here.
  if (kit) kit_ = std::move(kit);
}

ServicesKit& Services::Current() { return Engine::Current().Get<Services>().kit(); }

}  // namespace platform
