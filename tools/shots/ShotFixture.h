#pragma once

#include "app/AppState.h"
#include "model/PackCatalog.h"
#include "model/ResourceDirectory.h"
#include "app/ViewContext.h"

#include "stats/StatsStore.h"

#include <QTemporaryDir>

#include <memory>

namespace tacta {

class AppDelegate;
class CustomSoundStore;
class StatsHost;
class StatsStore;

// A made-up user for the screenshots: a data folder in a temporary folder with
// a few profiles, user sounds and a month of statistics, read in by the real
// launch (without sound, keys or single-instance guard).
class ShotFixture {
public:
    ShotFixture();
    ~ShotFixture();

    bool isValid() const { return m_folder.isValid(); }
    ViewContext& context() { return m_context; }
    QString dataFolder() const { return m_folder.path(); }

private:
    void writeData();
    void launch();

    QTemporaryDir m_folder;
    PackCatalog m_catalog{resourceDirectory()};
    AppState m_state;
    ViewContext m_context{m_catalog};
    std::unique_ptr<CustomSoundStore> m_userSounds;
    std::unique_ptr<StatsHost> m_statsHost;
    std::unique_ptr<StatsStore> m_stats;
    std::unique_ptr<AppDelegate> m_delegate;
};

}  // namespace tacta
