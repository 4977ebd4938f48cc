#pragma once

#include "platform/InstallCopy.h"

#include <QByteArray>
#include <QString>

namespace tacta::test {

// A tiny copy of Tacta: bin/tacta is a shell script that prints
// "tacta <version> <build>", and share/tacta/build-info.json says the same.
// The copy and its folder are writable by their owner only.
bool makeFakeCopy(const QString& root, const QString& version, const QString& build);

// What `root`/bin/tacta prints, trimmed; empty when it does not run.
QByteArray runCopy(const QString& root);

}  // namespace tacta::test
