/*
 * Starts the program again and again on one data folder, types into it, kills it and checks what
 * the folder still holds. The constructor writes the settings once; each call of life() is one
 * start, kill and read-back, and adds to the shared figures and problems. The key count found
 * after one kill is the base that the next life's count is checked against, so lives have to run
 * one after another with nothing else writing to the folder. report() only formats what has been
 * gathered.
 */
#include "KillRun.h"

#include "KeyTyper.h"
#include "StoredDocuments.h"

#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/XvfbServer.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace tacta::test {

namespace {

// At 100 keys a second a batch of 5 takes about 50 ms, which is how often life() looks at the
// clock.
constexpr double kKeysPerSecond = 100;
constexpr int kBatch = 5;

// The last "Write drill round N, K keys saved" of a log: {N, K}, or {0, -1}.
std::pair<int, std::int64_t> lastRound(const QByteArray& log)
{
    static const QRegularExpression line(QStringLiteral("Write drill round (\\d+), (\\d+) keys saved"));
    std::pair<int, std::int64_t> last{0, -1};
    auto it = line.globalMatch(QString::fromUtf8(log));
    while (it.hasNext()) {
        const auto match = it.next();
        // Later matches replace earlier ones, so a log with rounds 1, 2 and 3 gives the numbers of
        // round 3.
        last = {match.captured(1).toInt(), match.captured(2).toLongLong()};
    }
    return last;
}

}  // namespace

// The desktop is kept by reference and must outlive this object. The seed fixes the series of kill
// moments, so a run can be repeated with the same draws.
KillRun::KillRun(const PrivateDesktop& desktop, QString dataFolder, QString audioFile, std::uint32_t seed)
    : m_desktop(desktop), m_folder(std::move(dataFolder)), m_audioFile(std::move(audioFile)),
      m_random(seed)
{
    // The first-run window stays shut: the drill changes everything else.
    writeFileAtomically(m_folder + QStringLiteral("/settings.json"),
                        encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}}));
}

bool KillRun::life(std::chrono::milliseconds latest)
{
    // Stored in the figures only after the kill: a life that never came up is named in the problem
    // but not counted.
    const int kill = m_figures.kills + 1;
    TactaProcess app(m_desktop, m_folder);
    app.setExecutable(QStringLiteral(TACTA_WRITE_DRILL_PROGRAM));
    app.environment().insert(QStringLiteral("TACTA_WRITE_DRILL"), m_audioFile);
    // The line may already be in the output when start() returns, so that is looked at before
    // waiting for it.
    if (!app.start() || !(app.output().contains("Write drill on") || app.waitForLog("Write drill on"))) {
        m_problems << QStringLiteral("life %1: the program did not come up:\n%2")
                          .arg(kill)
                          .arg(QString::fromUtf8(app.output()));
        return false;
    }

    // Keys go on until the kill; some of the last ones may never reach it.
    std::uniform_int_distribution<int> moment(0, int(latest.count()));
    // Both ends can be drawn: with `latest` at 3000 it is 0 to 3000 ms, and 0 kills before any key
    // is typed. `latest` must not be negative.
    const auto killAt = std::chrono::milliseconds(moment(m_random));
    KeyTyper keys(m_desktop.x().display());
    QElapsedTimer since;
    since.start();
    std::int64_t typed = 0;
    // A batch is finished before the clock is read again, so the kill can come a batch or so after
    // the drawn moment. A lost X connection ends the typing early, and the kill follows at once.
    while (std::chrono::milliseconds(since.elapsed()) < killAt && keys.ok())
        typed += keys.type(kBatch, kKeysPerSecond);
    app.kill();
    m_figures.kills = kill;
    m_figures.keysTyped += typed;

    const QByteArray log = app.output();
    for (const QByteArray& line : log.split('\n')) {
        if (line.contains("Unreadable") || (line.contains("Saving") && line.contains("failed"))
            || line.contains("Could not write"))
            m_problems << QStringLiteral("life %1 logged: %2").arg(kill).arg(QString::fromUtf8(line));
    }
    // The number of the last round stands for the rounds of this life. Without any such line the
    // saved count is -1, which no stored count can fall below.
    const auto [rounds, savedAtLastRound] = lastRound(log);
    m_figures.rounds += rounds;

    const StoredDocuments documents = StoredDocuments::read(m_folder);
    for (const QString& problem : documents.problems)
        m_problems << QStringLiteral("after kill %1: %2").arg(kill).arg(problem);
    // These two keep the worst seen over all kills; the two after them are overwritten and
    // describe the latest kill only.
    m_figures.soundsWithoutFile = std::max(m_figures.soundsWithoutFile, documents.soundsWithoutFile);
    m_figures.mostStrayFiles = std::max(m_figures.mostStrayFiles, int(documents.strayFiles.size()));
    m_figures.soundFrames = documents.soundFrames;
    m_figures.documentsSeen = documents.present;

    // A statistics file that is missing or does not decode counts as 0 keys. That is fine until
    // keys have been stored; from then on it is also reported as having gone back.
    const std::int64_t stored = documents.keyCount.value_or(0);
    if (stored < m_keysStored)
        m_problems << QStringLiteral("after kill %1: stats.json went back from %2 to %3 keys")
                          .arg(kill)
                          .arg(m_keysStored)
                          .arg(stored);
    // The file may hold more than the log says, as a write can be finished before its line is
    // logged, but never less.
    if (stored < savedAtLastRound)
        m_problems << QStringLiteral("after kill %1: stats.json holds %2 keys, the last write said %3")
                          .arg(kill)
                          .arg(stored)
                          .arg(savedAtLastRound);
    if (stored > m_keysStored + typed)
        m_problems << QStringLiteral("after kill %1: stats.json holds %2 keys, only %3 were typed")
                          .arg(kill)
                          .arg(stored)
                          .arg(m_keysStored + typed);
    // With 200 keys stored before, 50 typed and 240 in the file now, 10 are lost. The next life
    // starts from 240, so these 10 are not counted again.
    const std::int64_t lost = std::max<std::int64_t>(0, m_keysStored + typed - stored);
    m_figures.keysLost += lost;
    m_figures.mostLostAtOnce = std::max(m_figures.mostLostAtOnce, lost);
    // The mark never falls: a file that went back is reported after each kill until it has caught
    // up.
    m_keysStored = std::max(m_keysStored, stored);
    m_figures.keysSaved = stored;
    return true;
}

QString KillRun::report() const
{
    const Figures& f = m_figures;
    // Each arg() fills the lowest marker left, so the calls must stay in the order of the numbers.
    return QStringLiteral("kills %1, drill rounds %2 (%3 per life)\n"
                          "keys typed %4, in stats.json %5, lost at kills %6 (most at one kill %7)\n"
                          "own sounds read whole: %8 frames; index entries without their file at most %9\n"
                          "half-written files left at most %10\n"
                          "documents: %11\n"
                          "problems: %12")
        .arg(f.kills)
        .arg(f.rounds)
        .arg(f.kills ? double(f.rounds) / f.kills : 0.0, 0, 'f', 1)
        .arg(f.keysTyped)
        .arg(f.keysSaved)
        .arg(f.keysLost)
        .arg(f.mostLostAtOnce)
        .arg(f.soundFrames)
        .arg(f.soundsWithoutFile)
        .arg(f.mostStrayFiles)
        .arg(f.documentsSeen.join(QStringLiteral(", ")))
        .arg(m_problems.size());
}

}  // namespace tacta::test
