/*
 * Decides whether an address may leave the game and passes it to the handler. Open checks the
 * address first, then looks for a handler, then calls it, so a handler is not given an address
 * that failed the check. A refused address is logged without its text.
 */
#include "platform/url_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace platform {
namespace {

constexpr std::size_t kLongestUrl = 4096;
constexpr std::string_view kSchemes[] = {"http://", "https://"};
// Printable ASCII that has no place in a URL; a browser would need them escaped.
constexpr std::string_view kNeverInUrl = " \"'<>\\^`{|}";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool PlainUrlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // The range also drops bytes from 0x7f up, so non-ASCII text has to arrive percent-encoded.
  return byte > 0x20 && byte < 0x7f && kNeverInUrl.find(c) == std::string_view::npos;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > kLongestUrl || !std::all_of(url.begin(), url.end(), PlainUrlCharacter)) return false;
  for (std::string_view scheme : kSchemes) {
    if (!StartsWithNoCase(url, scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    return !rest.empty() && rest.front() != '/';  // a host follows
  }
  return false;
}

UrlOpener::UrlOpener(Engine& engine) {
  if (!engine.config().headless) handler_ = OpenUrlWithSdl;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Debug::LogWarning("OpenURL: refused an address that is not a plain http or https URL");
    return false;
  }
  if (!handler_) {
    Debug::Log("OpenURL (not opened without a window): " + std::string(url));
    return false;
  }
  if (!handler_(std::string(url))) return false;
  Debug::Log("OpenURL: " + std::string(url));
  return true;
}

}  // namespace platform
