#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tacta::test {

// Starts a helper server for a test. It is killed when the test process dies,
// so a crashed test leaves nothing behind holding ctest's pipe.
bool startChild(QProcess& process, const QString& program, const QStringList& arguments);

// The first line the child prints on its standard output, trimmed; empty when
// none comes within 10 s.
QByteArray readFirstLine(QProcess& process);

// Asks the child to end, then kills it when it lingers.
void stopChild(QProcess& process);

}  // namespace tacta::test
