#pragma once

#include "cli/CliHost.h"

#include "cli/LineStoreHost.h"

#include "interpreter/LineTexts.h"

#include <string_view>
#include <utility>

namespace kindra::cli {

// The command-line tool's stand-in for the window under a workspace: the program comes
// from a file, the options from the arguments, and the output pane is standard output.
// The watch grid and the findings are the workspace's; the log writes its lines
// straight into the output's block.
class TCliWorkspaceHost final : public TLineStoreHost {
public:
    TCliWorkspaceHost(TLineTexts program, TOutput& output)
        : TLineStoreHost(std::move(program))
        , m_Output(output)
    {
        m_Output.Lend(LineBlock);
    }
    ~TCliWorkspaceHost() override { m_Output.EndLending(); }
    TCliWorkspaceHost(const TCliWorkspaceHost&) = delete;
    TCliWorkspaceHost& operator=(const TCliWorkspaceHost&) = delete;

    void AppendOutput(std::string_view line) override { m_Output.WriteLine(line); }
    char* OutputRoom(std::size_t size) override { return m_Output.Room(size); }
    void AppendWritten(std::size_t length) override { m_Output.Commit(length); }
    void TakeLines(std::size_t size) override { m_Output.TakeLines(size); }

private:
    TOutput& m_Output;
};

} // namespace kindra::cli
