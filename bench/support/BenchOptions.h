#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>

namespace tacta::bench {

// Reads a bench's command line: --help prints `measures` (what the bench
// measures and prints) with the options and exits 0 before anything starts;
// an unknown option is named, with status 1.
inline void readOptions(QCommandLineParser& options, const QCoreApplication& app, const QString& measures)
{
    options.setApplicationDescription(measures);
    options.addHelpOption();
    options.process(app);
}

}  // namespace tacta::bench
