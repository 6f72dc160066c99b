#pragma once

#include <string>

namespace kindra {

// The message of the standard error box for a failed file or printer operation, from
// the system's error number: "File not found", "File access denied", "Disk full", ...,
// and "I/O error N" when no message is known. Without the closing full stop.
std::string FileErrorMessage(int errorNumber);

inline constexpr const char* NoDefaultPrinterMessage = "There is no default printer currently selected";

// The message as the box shows it: with a full stop added unless it ends in one.
std::string WithFullStop(std::string message);

} // namespace kindra
