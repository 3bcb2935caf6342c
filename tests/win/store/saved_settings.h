/*
 * Construction reads three registry values under kSettingsKey and notes for each whether it was
 * there. Destruction writes back the text of those that were and deletes the rest, so an object
 * that lives as long as a test brackets its changes.
 */
#pragma once
// Keeps "configpsw", "admpsw" and "clipclear" as they were before a test and puts them back after it.
#include <windows.h>

#include <string>
#include <utility>

#include "store/registry.h"
#include "store/settings.h"

namespace velkor {

class SavedSettings {
 public:
  SavedSettings() {
    for (int i = 0; i < kCount; ++i) saved_[i] = Read(kNames[i]);
  }
  ~SavedSettings() {
    for (int i = 0; i < kCount; ++i) {
      if (saved_[i].first)
        WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kNames[i], saved_[i].second);
      else
        Delete(kNames[i]);
    }
  }
  static void Delete(const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
      return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
  }

 private:
  static std::pair<bool, std::string> Read(const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
      return {false, {}};
    // Without buffers the query only tells whether the value exists. The text alone could not tell
    // an empty value, which has to be written back, from a missing one, which has to be deleted.
    bool present = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return {present, ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, name)};
  }
  static constexpr int kCount = 3;
  static constexpr const char* kNames[kCount] = {kConfigPswValue, kAdmPswValue, kClipClearValue};
  std::pair<bool, std::string> saved_[kCount];
};

}  // namespace velkor
