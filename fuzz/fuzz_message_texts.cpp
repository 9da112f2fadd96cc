// Fuzz target: the message text file and the settings file must survive any input.
#include "core/IniFile.h"
#include "core/MessageTable.h"
#include "core/SettingKeys.h"
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = nvx::fuzz::WorkFolder() / "input.txt";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  nvx::MessageTable table;
  nvx::LoadMessageTexts(table, file);
  nvx::LoadSecondTexts(table, file);
  nvx::IniFile ini;
  ini.Load(file);
  nvx::ReadOptions(ini, nvx::fuzz::WorkFolder());
  nvx::ReadUserValues(ini, "Layer");
  return 0;
}
