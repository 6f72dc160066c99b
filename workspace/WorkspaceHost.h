#pragma once

#include "interpreter/Host.h"

#include <cstdint>
#include <string_view>

namespace kindra {

class TWorkspace;

// What the owner of a workspace supplies: the program's lines, the output pane and the
// two option lists, as THost asks for them. The watch grid and the findings are the
// workspace's own: the core's writes to them land in the workspace over this host
// (these overrides are final), which keeps them as data for its owner to read, and
// WatchChanged tells the owner that the grid's rows have changed.
class TWorkspaceHost : public THost {
public:
    // The rows of TWorkspace::Watch() have changed. The core writes the grid while a
    // command runs; an owner that draws it may bring its view up to date at once or
    // once the command is done. The default does nothing.
    virtual void WatchChanged() {}

    // Memory ran out (std::bad_alloc) in a run's slice or a walk's press, or in their
    // interruption: in the trace, the log's room, the output pane, anything the run
    // allocates. Returns whether the workspace is to stop the run there as Escape stops
    // it ("#X05 - process stopped" with the line the run had reached, "END OF LOG"),
    // writing those lines without asking for memory, so that the command ends as
    // usual and its owner can say why; false lets the exception go on to the owner's
    // own edge, with nothing more written. The default stops the run.
    virtual bool MemoryRanOut() { return true; }

    void SetWatchRowCount(int32_t rows) final;
    void SetWatchCell(int column, int32_t row, std::string_view text) final;
    void ReportFinding(const TFinding& finding) final;

private:
    friend class TWorkspace;
    // The one workspace over this host, set while it lives; writes without one are lost.
    TWorkspace* m_Workspace = nullptr;
};

} // namespace kindra
