/*
 * Hands a URL to the system through SDL; a failure is logged and returned as false.
 */
#include <SDL.h>

#include "platform/log.h"
#include "platform/url_opener.h"

namespace platform {

bool OpenUrlWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Debug::LogWarning(std::string("OpenURL: the system could not open it: ") + SDL_GetError());
  return false;
}

}  // namespace platform
