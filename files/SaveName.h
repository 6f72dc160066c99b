#pragma once

#include <string>
#include <string_view>

namespace kindra {

inline constexpr std::string_view ProgramFileExtension = ".kdf";
// The log is saved with ".li", although the log's save dialog offers "*.kdl".
inline constexpr std::string_view LogFileExtension = ".li";

// The name a pane is saved under: the chosen path, with `extension` appended unless
// the extension text already occurs in it. The search is case-sensitive and covers the
// whole path, folder names included; it is not a test of the name's ending:
//
//   work/prog.KDF   -> work/prog.KDF.kdf   (case counts)
//   work/run.list   -> work/run.list       for ".li": "run.list" holds ".li"
//   old.kdf.d/prog  -> old.kdf.d/prog      for ".kdf": the folder holds it
std::string SaveFileName(std::string_view chosen, std::string_view extension);

} // namespace kindra
