#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

namespace tacta::test {

// What a run of the program that ends by itself gave back.
struct ProgramAnswer {
    int exitCode = -1;  // -1 when it did not end in time, -2 when it crashed
    QString out;
    QString err;
    std::chrono::milliseconds took{0};
};

// Runs the program (TactaProcess::executable()) with `arguments` in
// `environment` and waits for its end, killing it after `timeout`.
ProgramAnswer runProgram(const QStringList& arguments, const QProcessEnvironment& environment,
                         std::chrono::milliseconds timeout = std::chrono::seconds(60));

// `environment` with `changes` made: a variable given empty is removed.
QProcessEnvironment changedEnvironment(QProcessEnvironment environment,
                                       const QList<std::pair<QString, QString>>& changes);

}  // namespace tacta::test
