#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace tacta {

class AppState;
class MySoundsController;

// Drives the program's own stores for the tests that kill it or fill its disk
// (the tacta-write-drill program, never the one users run): every round
// it changes a setting, the active profile and the user's sounds (importing
// that file, renaming, deleting) and flushes the statistics, so each stored
// document is written over and over by the program's own code while a test
// kills it or fills its disk. Logs "Write drill round N, K keys saved" as each
// round ends, K being every key counted in the statistics file just written.
class WriteDrill : public QObject {
public:
    WriteDrill(AppState& state, MySoundsController& sounds, std::function<std::int64_t()> flushStatistics,
               QString audioFile, QObject* parent = nullptr);

    void start();

private:
    void round();

    AppState& m_state;
    MySoundsController& m_sounds;
    std::function<std::int64_t()> m_flushStatistics;  // gives the keys written
    QString m_audioFile;
    QTimer m_timer;
    int m_round = 0;
};

}  // namespace tacta
