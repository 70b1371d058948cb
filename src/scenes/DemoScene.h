#pragma once

// Registers "Demo", a small scene that shows the engine at work until the race exists.
void RegisterDemoScene();
