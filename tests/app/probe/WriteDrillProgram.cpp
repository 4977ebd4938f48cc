// Tacta as users run it, with the write drill (WriteDrill.h) going once the
// launch is done: every stored document is written over and over by the
// program's own code while a test kills it or fills its disk. The sound the
// drill imports is named by $TACTA_WRITE_DRILL.
#include "TactaMain.h"
#include "WriteDrill.h"

#include "app/Application.h"
#include "app/MySoundsController.h"
#include "stats/StatsStore.h"

#include <memory>

int main(int argc, char** argv)
{
    std::unique_ptr<tacta::WriteDrill> drill;
    const int status = runTacta(argc, argv, [&drill](tacta::Application& app) {
        const QString audioFile = qEnvironmentVariable("TACTA_WRITE_DRILL");
        if (audioFile.isEmpty() || !app.mySounds())
            return;
        const auto flushAndCount = [&app] {
            app.flushStatistics();
            std::int64_t keys = 0;
            if (app.stats()) {
                for (const tacta::DayStats& day : app.stats()->data().days)
                    keys += day.total;
            }
            return keys;
        };
        drill = std::make_unique<tacta::WriteDrill>(app.state(), *app.mySounds(), flushAndCount, audioFile);
        drill->start();
    });
    return status;
}
