// The sound libraries' own messages. Opening the default output probes every driver,
// and on a machine without a sound card ALSA and OpenAL Soft each print what failed
// straight to standard error, ahead of the game's one line about its sound. ALSA's
// messages are taken into the game's log instead (the log file keeps them; the console
// shows them with the rest of the log when it shows every line); OpenAL Soft's are kept
// quiet unless the console shows every line, or the user asked for them with
// ALSOFT_LOGLEVEL. Call before the first OpenAL call.
#pragma once

namespace platform {

void RouteSoundLibraryMessages();

}  // namespace platform
