#pragma once
// How the game, as a process, meets signals.
namespace torre {

// For every launch, before anything is written: a write past the file-size limit
// (RLIMIT_FSIZE) fails with EFBIG and takes the failed-save path instead of killing the
// game with SIGXFSZ, and a closed terminal (SIGHUP) ends the game as SIGTERM does,
// through whoever handles that (the headless run below, or SDL's quit event in a window).
void HandleProcessSignals();

// For a run without a window, which has no event queue to hear them: SIGINT and SIGTERM
// (and so SIGHUP) only set the flag that QuitSignalled reads; the run ends after its frame.
void CatchQuitSignals();
[[nodiscard]] bool QuitSignalled();

}  // namespace torre
