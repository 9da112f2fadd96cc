/*
 * Routes setting reads and writes to either the program-folder settings file or the per-user
 * store, beeps with the configured error sound, and pumps pending window events at a limited rate.
 */
#include "core/Workspace.h"

namespace nvx {

std::string ReadSetting(const Workspace& ws, const std::string& section, const std::string& key) {
  return ws.settings.Read(section, key);
}

bool WriteSetting(Workspace& ws, const std::string& section, const std::string& key, const std::string& value) {
  return ws.settings.Write(section, key, value);
}

std::string GetUserSetting(const Workspace& ws, const std::string& section, const std::string& key) {
  return ws.userStore.Read(section, key);
}

bool SaveUserSetting(Workspace& ws, const std::string& section, const std::string& key, const std::string& value) {
  return ws.userStore.Write(section, key, value);
}

void WarningBeep(Workspace& ws) { ws.platform.Beep(ws.options.ErrorSound); }

void KeepResponsive(Workspace& ws) {
  constexpr auto kInterval = std::chrono::milliseconds(1200);
  const auto now = std::chrono::steady_clock::now();
  // A call less than 1.2 seconds after the last pump returns at once, so a tight loop can call
  // this on every pass.
  if (now - ws.lastEventsRun < kInterval) return;
  ws.lastEventsRun = now;
  ws.platform.ProcessEvents();
}

}  // namespace nvx
