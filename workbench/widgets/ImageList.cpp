/*
 * Builds one icon for each resource path and looks up icons and paths by number.
 */
#include "workbench/widgets/ImageList.h"

namespace kindra {

TImageList::TImageList(QSize size, const QStringList& resources)
    : m_Size(size)
    , m_Paths(resources)
{
    // Filled in the order of m_Paths, so a number means the same picture in both.
    for (const QString& resource : resources)
        m_Pictures.emplace_back(resource);
}

QIcon TImageList::Picture(int i) const
{
    return i >= 0 && i < Count() ? m_Pictures[static_cast<std::size_t>(i)] : QIcon();
}

} // namespace kindra

namespace kindra {

QString TImageList::Path(int i) const { return i >= 0 && i < m_Paths.size() ? m_Paths[i] : QString(); }

} // namespace kindra
