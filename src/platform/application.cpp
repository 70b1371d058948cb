/*
 * Forwards app and screen requests to whichever engine `Engine::Current()` returns at the time of
 * the call, keeping no state here; opening an address goes through that engine's `UrlOpener`
 * service.
 */
#include "platform/application.h"

#include "platform/engine.h"
#include "platform/url_opener.h"

namespace platform {

const std::string& Application::persistentDataPath() { return Engine::Current().dataDir(); }

void Application::Quit() { Engine::Current().RequestQuit(); }

bool Application::quitRequested() { return Engine::Current().quitRequested(); }

void Application::OpenURL(std::string_view url) { Engine::Current().Get<UrlOpener>().Open(url); }

int Screen::width() { return Engine::Current().screenWidth(); }

int Screen::height() { return Engine::Current().screenHeight(); }

}  // namespace platform
