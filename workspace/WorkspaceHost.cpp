/*
 * Forwards the core's grid writes and findings to the attached workspace, whose constructor sets
 * the pointer and whose destructor clears it, hence the null tests.
 */
#include "workspace/WorkspaceHost.h"

#include "workspace/Workspace.h"

namespace kindra {

void TWorkspaceHost::SetWatchRowCount(int32_t rows)
{
    if (m_Workspace != nullptr)
        m_Workspace->WatchRowCount(rows);
}

void TWorkspaceHost::SetWatchCell(int column, int32_t row, std::string_view text)
{
    if (m_Workspace != nullptr)
        m_Workspace->WatchCell(column, row, text);
}

void TWorkspaceHost::ReportFinding(const TFinding& finding)
{
    if (m_Workspace != nullptr)
        m_Workspace->Found(finding);
}

} // namespace kindra
