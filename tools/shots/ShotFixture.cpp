#include "ShotFixture.h"

#include "app/AppDelegate.h"
#include "stats/StatsStore.h"
#include "usersounds/CustomSoundStore.h"

namespace tacta {

ShotFixture::ShotFixture()
{
    if (!m_folder.isValid())
        return;
    writeData();
    launch();
}

ShotFixture::~ShotFixture() = default;

void ShotFixture::writeData() {}

void ShotFixture::launch()
{
    m_context.state = &m_state;
    m_context.toggleShortcutText = QStringLiteral("Shift+Super+K");
}

}  // namespace tacta
