// Base64 as the cloud save carries the backup record: the standard alphabet, padded,
// and decoding that refuses anything else.
#include "platform/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using platform::DecodeBase64;
using platform::EncodeBase64;
using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes Of(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST(Base64Test, TheStandardsExamplesEncodeAndDecode) {
  const std::pair<const char*, const char*> kExamples[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : kExamples) {
    SCOPED_TRACE(plain);
    EXPECT_EQ(EncodeBase64(Of(plain)), encoded);
    EXPECT_EQ(DecodeBase64(encoded), Of(plain));
  }
  // Both characters past the letters and digits, and every bit pattern of a group.
  EXPECT_EQ(EncodeBase64(Bytes{0xFB, 0xFF, 0xBF}), "+/+/");
  EXPECT_EQ(DecodeBase64("+/+/"), (Bytes{0xFB, 0xFF, 0xBF}));
}

TEST(Base64Test, AnyBytesRoundTrip) {
  std::mt19937 random(15);
  for (std::size_t size = 0; size < 300; ++size) {
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const std::string text = EncodeBase64(bytes);
    ASSERT_EQ(text.size() % 4, 0u);
    ASSERT_EQ(DecodeBase64(text), bytes) << size;
  }
}

TEST(Base64Test, TextThatIsNotStrictBase64IsRefused) {
  const char* kRefused[] = {
      "Zg",         // no padding
      "Zg=",        // short padding
      "Zm9vY",      // length not a multiple of four
      "Zg==Zm9v",   // padding before the last group
      "Zm=v",       // padding inside a group
      "Z===",       // one character cannot make a byte
      "====",       //
      "Zh==",       // bits under the padding not zero
      "Zm9=",       // likewise, with one '='
      "Zm9v\n",     // a line break
      "Zm 9v",      // a space
      "Zm9-",       // the URL alphabet
      "Zm9_",       //
      "Migrating",  // the cloud's marker
      "Zm9\x80",    // a byte past ASCII
  };
  for (const char* text : kRefused) EXPECT_FALSE(DecodeBase64(text)) << text;
  // A bad character anywhere in a long text, not only in its last group.
  std::string longText = EncodeBase64(Bytes(3000, 0x5A));
  longText[1234] = '*';
  EXPECT_FALSE(DecodeBase64(longText));
  longText[1234] = '=';
  EXPECT_FALSE(DecodeBase64(longText));
}
