#pragma once

#include "PrivateDesktop.h"
#include "TactaProcess.h"
#include "TrayItems.h"

#include "model/StoredJson.h"
#include "support/TempDir.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

namespace tacta::test {

// The real program beside a desktop's tray: the desktop starts before each
// case, with a data folder whose settings pass the first run and leave
// key-up sounds off; launch() starts the program.
template <typename Base = ::testing::Test>
class TactaBesideTray : public Base {
protected:
    explicit TactaBesideTray(PrivateDesktop::Parts parts) : desktop(parts) {}

    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("settings.json"),
            tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}, {"keyUpSounds", false}})));
    }

    void launch()
    {
        app = std::make_unique<TactaProcess>(desktop, data.path());
        app->keepLeakChecks();
        ASSERT_TRUE(app->launch());
    }

    // Whether the tray's watcher lists the program's icon.
    bool listed() const { return listsItemOf(desktop.bus(), app->pid()); }

    PrivateDesktop desktop;
    TempDir data;
    std::unique_ptr<TactaProcess> app;
};

}  // namespace tacta::test
