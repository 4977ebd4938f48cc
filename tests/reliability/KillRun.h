#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <random>

namespace tacta::test {

class PrivateDesktop;

// Runs the program with its write drill (tacta_write_drill) on one data folder (every
// document written over and over), types keys into it through XTEST and kills
// it with SIGKILL at random moments; after each kill reads every document back.
class KillRun {
public:
    struct Figures {
        int kills = 0;
        int rounds = 0;                  // drill rounds finished over all lives
        std::int64_t keysTyped = 0;
        std::int64_t keysSaved = 0;      // in stats.json after the last kill
        std::int64_t keysLost = 0;       // typed but not in the file, over all kills
        std::int64_t mostLostAtOnce = 0;
        int soundsWithoutFile = 0;       // most index entries seen without their sound file
        int mostStrayFiles = 0;          // most half-written files seen at once
        std::int64_t soundFrames = 0;    // frames of own sounds read whole after the last kill
        QStringList documentsSeen;       // every document found after the last kill
    };

    KillRun(const PrivateDesktop& desktop, QString dataFolder, QString audioFile, std::uint32_t seed);

    // Starts the program, types while its drill runs and kills it at a random
    // moment up to `latest` after the drill started. False, with the reason in
    // problems(), when the program did not come up.
    bool life(std::chrono::milliseconds latest);

    const Figures& figures() const { return m_figures; }
    // Everything found wrong so far, each naming the kill it followed.
    const QStringList& problems() const { return m_problems; }
    QString report() const;

private:
    const PrivateDesktop& m_desktop;
    QString m_folder;
    QString m_audioFile;
    std::mt19937 m_random;
    Figures m_figures;
    QStringList m_problems;
    std::int64_t m_keysStored = 0;  // what the statistics file held after the last kill
};

}  // namespace tacta::test
