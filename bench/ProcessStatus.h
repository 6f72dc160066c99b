#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kindra::bench {

// A field of /proc/self/status in bytes (VmRSS now, VmHWM the peak so far); 0 where it
// cannot be read.
inline double StatusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() * 1024.0;
    }
    return 0;
}

} // namespace kindra::bench
