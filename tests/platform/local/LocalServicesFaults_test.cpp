// Each key of the faults file, through a kit made on a data folder that holds it: the
// failure it promises, and nothing it does not.
#include <functional>
#include <ostream>

#include "support/LocalServicesFixture.h"

namespace {

using platform::AuthStatus;
using platform::ServicesError;
using platform::ServicesKit;

// Runs a services kit against one JSON text of faults at a time, driven by a table. The test body
// writes the text, makes the kit, then passes the fixture and the kit to the check stored in the
// table entry. Those checks are free lambdas, so the helpers they call are public here. The text
// has to be written before the kit is made. Answers arrive on later frames, so the helpers step
// between a call and a look at its result.
class LocalServicesFaults : public LocalServicesTest {
 public:
  const platform::LogCapture& Log() const { return log; }

  // Collects what subscribers hear rather than a return value: one Step after each call lets that
  // call's answer arrive before the next begins. Callers check for exactly two entries, so a
  // missing or repeated answer shows up as a wrong size.
  std::vector<AuthStatus> SignInTwice(ServicesKit& kit) {
    std::vector<AuthStatus> answers;
    kit.authStatusChanged.Subscribe([&](const AuthStatus& status) { answers.push_back(status); });
    kit.Authenticate(false);
    Step();
    kit.Authenticate(true);
    Step();
    return answers;
  }

  std::optional<ServicesError> ReportError(ServicesKit& kit) {
    std::optional<bool> success;
    std::optional<ServicesError> error;
    kit.ReportScore("leaderboard_assets", 5, [&](bool ok, const std::optional<ServicesError>& failure) {
      success = ok;
      error = failure;
    });
    StepUntil([&] { return success.has_value(); });
    // Success and error must agree. A report that was never answered leaves success empty, which
    // equals neither true nor false, so it fails here instead of passing as "no error".
    EXPECT_EQ(success, !error);
    return error;
  }
};

struct FaultCase {
  const char* name;
  const char* faults;
  std::function<void(LocalServicesFaults& test, ServicesKit& kit)> check;
};

// GoogleTest finds this overload through the namespace of FaultCase and prints the JSON as the
// parameter's value; without it the struct would be shown as raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.faults; }

// The fixture already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class EachFault : public LocalServicesFaults, public ::testing::WithParamInterface<FaultCase> {};

const FaultCase kFaults[] = {
    {"SignInErrorEveryTime", R"({"sign_in_error": {"code": 4, "description": "SIGN_IN_REQUIRED", "domain": "games"}})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       const std::vector<AuthStatus> answers = test.SignInTwice(kit);
       // An ASSERT inside a check returns from the lambda only. That also ends the test, because
       // the check is the last thing the test body runs. Here it guards the indexing and the loop
       // below.
       ASSERT_EQ(answers.size(), 2u);
       for (const AuthStatus& status : answers) {
         EXPECT_FALSE(status.authenticated);
         ASSERT_TRUE(status.error);
         EXPECT_EQ(status.error->code, 4);
         EXPECT_EQ(status.error->description, "SIGN_IN_REQUIRED");
         EXPECT_EQ(status.error->domain, "games");
       }
       EXPECT_FALSE(kit.Authenticated());
     }},
    {"SignInFailsOnceThenSucceeds",
     R"({"sign_in_error": {"code": 8, "description": "network", "domain": "games"}, "sign_in_failures": 1})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       const std::vector<AuthStatus> answers = test.SignInTwice(kit);
       ASSERT_EQ(answers.size(), 2u);
       EXPECT_TRUE(answers[0].error);
       EXPECT_TRUE(answers[1].authenticated);
       EXPECT_FALSE(answers[1].error);
     }},
    {"SynchronizeFails", R"({"synchronize": "fail"})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       ASSERT_TRUE(kit.SetString("PlayerData", "mine"));
       EXPECT_EQ(test.Synchronize(kit), false);
       EXPECT_FALSE(test.MakeKit(test.Device("tablet"))->GetString("PlayerData")) << "a failed sync pushed";
       test.InstallKit();  // the faulted kit goes; its background push fails as well
       EXPECT_FALSE(test.MakeKit(test.Device("tablet"))->GetString("PlayerData")) << "pushed as the kit went";
     }},
    {"SynchronizeNeverAnswers", R"({"synchronize": "never"})",
     [](LocalServicesFaults& test, ServicesKit& kit) { EXPECT_EQ(test.Synchronize(kit), std::nullopt); }},
    {"CloudReadGivesTheText", R"({"cloud_read": {"PlayerData": "Migrating"}})",
     [](LocalServicesFaults&, ServicesKit& kit) {
       ASSERT_TRUE(kit.SetString("PlayerData", "record"));
       EXPECT_EQ(kit.GetString("PlayerData"), "Migrating");
       // The fault replaces reads of the listed key alone; any other key still gives back what was
       // written.
       EXPECT_TRUE(kit.SetString("other", "value"));
       EXPECT_EQ(kit.GetString("other"), "value");
     }},
    {"CloudWriteFails", R"({"cloud_write": "fail"})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       EXPECT_FALSE(kit.SetString("PlayerData", "record"));
       EXPECT_FALSE(kit.SetFloat("coins", 1));
       EXPECT_FALSE(kit.GetString("PlayerData"));
       // The fault stops at writes: synchronising still answers true and the cloud still counts as
       // available.
       EXPECT_EQ(test.Synchronize(kit), true);
       EXPECT_TRUE(kit.CloudAvailable());
     }},
    {"CloudUnavailable", R"({"cloud_unavailable": true})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       EXPECT_FALSE(kit.CloudAvailable());
       EXPECT_FALSE(kit.SetString("PlayerData", "record"));
       EXPECT_EQ(test.Synchronize(kit), false);
       EXPECT_TRUE(test.SignIn(kit)) << "the game services still sign in";
     }},
    {"ReportsFail", R"({"reports": "fail"})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       // Signing in comes first because a report without it fails anyway, and the check would then
       // pass even if the fault did nothing.
       ASSERT_TRUE(test.SignIn(kit));
       EXPECT_TRUE(test.ReportError(kit));
     }},
    {"AnUnknownKeyIgnoresTheWholeFile", R"({"reports": "fail", "sign_in_eror": {}})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       EXPECT_TRUE(test.Log().Contains("services_faults.json ignored (sign_in_eror: unknown key)"));
       ASSERT_TRUE(test.SignIn(kit));
       EXPECT_FALSE(test.ReportError(kit));
     }},
    {"AWrongWordIgnoresTheWholeFile", R"({"cloud_write": "fail", "synchronize": "slow"})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       EXPECT_TRUE(test.Log().Contains(R"(services_faults.json ignored (synchronize: must be "fail", "never"))"));
       EXPECT_TRUE(kit.SetString("PlayerData", "record"));
     }},
    {"ASignInErrorThatIsNoObjectIgnoresTheWholeFile", R"({"reports": "fail", "sign_in_error": 4})",
     [](LocalServicesFaults& test, ServicesKit& kit) {
       EXPECT_TRUE(test.Log().Contains("services_faults.json ignored (sign_in_error: is not an object)"));
       ASSERT_TRUE(test.SignIn(kit));
       EXPECT_FALSE(test.ReportError(kit));
     }},
};

TEST_P(EachFault, ShowsItsFailure) {
  WriteFaults(GetParam().faults);
  ServicesKit& kit = InstallKit();
  GetParam().check(*this, kit);
}

// The entry's name becomes the end of the test's name, as in ShowsItsFailure/SynchronizeFails, so
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(LocalServicesFaults, EachFault, ::testing::ValuesIn(kFaults),
                         [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
