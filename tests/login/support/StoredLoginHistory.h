#pragma once
// Test helper: the login history as the local client settings store it, for tests of what a
// start makes of it. Tests that set the settings' folders (QSettings::setPath, XDG_CONFIG_HOME)
// and made the history singleton (HistoryManager::CreateInstance) call these.

class HistoryManager;

namespace StoredLoginHistory {

// Changes a byte of the newest entry's protected password in the stored history, as a damaged
// settings file would: it no longer unprotects. False when the newest entry holds no password.
bool DamageNewestPassword();
// The history singleton made again and loaded, as a fresh start of the client reads it: no
// saved password read yet.
HistoryManager *Restart();

}  // namespace StoredLoginHistory
