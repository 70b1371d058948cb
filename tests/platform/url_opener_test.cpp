// Web addresses: which ones reach the desktop's opener, and that a headless game only
// logs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/url_opener.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Replaces the desktop's opener with a handler that records: an address that gets through lands in
// `opened`, and nothing is launched.
class UrlOpenerTest : public EngineTest {
 protected:
  UrlOpenerTest() {
    engine.Get<UrlOpener>().SetHandler([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  std::vector<std::string> opened;
};

TEST_F(UrlOpenerTest, OnlyPlainWebAddressesReachTheOpenerUnchanged) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.com/torvique?lang=en&ref=menu", true},
      {"HTTP://example.com", true},
      {"https://example.com/a;b$(c)", true},  // legal URL characters; no shell ever reads them
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"-https://example.com", false},
      {"https://example.com/`reboot`", false},
      {"https://example.com/ | rm -rf ~", false},
      {"https://example.com/'quoted'", false},
      {"https://example.com/\nreboot", false},
      {"https://exa\tmple.com", false},
      {"https://example.com/\xc3\xa9", false},  // unescaped non-ASCII
      {"", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    Application::OpenURL(c.url);
    if (c.opened) {
      EXPECT_EQ(opened, (std::vector<std::string>{c.url})) << c.url;
    } else {
      EXPECT_TRUE(opened.empty()) << c.url;
    }
  }
  EXPECT_TRUE(log.Contains("OpenURL: refused"));
  // The fixed part is 20 characters, so this address has 5020, all of them legal: only its length
  // can get it refused.
  EXPECT_FALSE(IsOpenableUrl("https://example.com/" + std::string(5000, 'a'))) << "an address is bounded";
}

TEST(UrlOpenerHeadless, AHeadlessGameOnlyLogsTheAddress) {
  LogCapture log;
  Engine engine;  // headless by default: no spawner
  // Unlike the fixture above, nothing sets a handler here, so Open has to report false.
  EXPECT_FALSE(engine.Get<UrlOpener>().Open("https://example.com"));
  EXPECT_TRUE(log.Contains("OpenURL (not opened without a window): https://example.com"));
}

}  // namespace
