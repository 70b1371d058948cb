// The sign-in at the game's start on the desktop's real services, told by their faults
// file to refuse the first sign-ins: the first failure of a run always gets one
// interactive attempt, later ones only when the platform says the player must sign in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/CloudDevice.h"
#include "services/UniversalGameServicesManager.h"
#include "support/ScratchFolder.h"
#include "support/garage_test_scene.h"

using namespace platform;
using namespace cloud_test;

namespace {

constexpr double kSignInSeconds = 1;  // every attempt of the start has been answered

class SignInTest : public GarageTest {
 protected:
  void StartWithFaults(const std::string& faults) {
    std::filesystem::remove(dataDir / "services_faults.json");
    if (!faults.empty()) std::ofstream(dataDir / "services_faults.json") << faults;
    InstallLocalKit(engine, dataDir, cloud_);
    Open();
    Advance(kSignInSeconds);
  }
  static UniversalGameServicesManager& Manager() { return *UniversalGameServicesManager::Instance(); }

  ScratchFolder cloud_{"signin-cloud"};
};

TEST_F(SignInTest, AFailedSilentSignInEscalatesOnceAndAgainOnlyWhenASignInIsRequired) {
  struct Case {
    const char* what;
    const char* faults;
    std::size_t interactiveSignIns;
    bool signedIn;
  };
  const Case cases[] = {
      {"no failure", "", 0, true},
      {"the silent one fails", R"({"sign_in_error": {"code": 7, "description": "network down", "domain": "local"},
                                   "sign_in_failures": 1})",
       1, true},
      {"the interactive one fails too", R"({"sign_in_error": {"code": 7, "description": "network down",
                                            "domain": "local"}, "sign_in_failures": 2})",
       1, false},
      {"it fails because a sign-in is required",
       R"({"sign_in_error": {"code": 4, "description": "SIGN_IN_REQUIRED", "domain": "local"},
           "sign_in_failures": 2})",
       2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    StartWithFaults(c.faults);
    EXPECT_EQ(log.Count("services: interactive sign-in as"), c.interactiveSignIns);
    EXPECT_EQ(Manager().serviceInitialized, c.signedIn);
    EXPECT_EQ(log.Contains("SERVICE INITIALIZED!"), c.signedIn);
    engine.DestroyAllObjects(true);  // the next case is a new start
  }
}

TEST_F(SignInTest, AFailureIsLoggedWithItsCodeDescriptionAndDomain) {
  StartWithFaults(R"({"sign_in_error": {"code": 7, "description": "network down", "domain": "local"}})");
  EXPECT_EQ(log.Count("Failed login with error. Code: 7, Description: network down, Domain: local"), 2u);
  EXPECT_FALSE(Manager().serviceInitialized);
  EXPECT_FALSE(Manager().initCloudSync) << "nothing is synchronised without a player";
}

}  // namespace
