#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace tacta::test {

// What a data folder holds, read strictly and without changing anything: a
// document that exists but does not decode is a problem, never a default.
struct StoredDocuments {
    QStringList problems;   // one line per torn, undecodable or set-aside file
    QStringList present;    // the documents found, by path inside the folder
    std::optional<double> volume;          // from settings.json
    QStringList profileNames;              // from profiles/*.json
    int userSounds = 0;                    // entries of user-sounds.json
    int soundsWithoutFile = 0;             // entries whose "<id>.wav" is gone
    std::int64_t soundFrames = 0;          // frames of every "<id>.wav", read whole
    std::optional<std::int64_t> keyCount;  // every day's total in stats.json
    QStringList strayFiles;                // files left behind by an unfinished write

    static StoredDocuments read(const QString& folder);
};

}  // namespace tacta::test
