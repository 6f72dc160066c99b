#include "CliHost.h"
#include "Commands.h"

namespace kindra::cli {

// Replaced by the real command as soon as it is written.
int NormalizeCommand(std::span<const std::string>)
{
    ReportUsageError("this command is not available yet");
    return ExitBadInput;
}

} // namespace kindra::cli
