// Every scene of the game, registered by name with the running engine.
#pragma once

void RegisterGameScenes();
// The scene a plain launch starts in.
const char* FirstSceneName();
