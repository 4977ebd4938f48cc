/*
 * Both setters drop an unusable or unchanged value, so a change signal means the stored value
 * differs.
 */
#include "ui/menu/MenuPlace.h"

#include <QStringList>

#include <cmath>

namespace tacta {

void MenuPlace::setPage(const QString& page)
{
    static const QStringList pages{QStringLiteral("main"), QStringLiteral("switches"), QStringLiteral("profiles")};
    if (page == m_page || !pages.contains(page))
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void MenuPlace::setSwitchesScroll(double offset)
{
    // Without this check max(0.0, NaN) would reset the offset to 0, and infinity would be stored.
    if (!std::isfinite(offset))
        return;
    offset = std::max(0.0, offset);
    if (offset == m_switchesScroll)
        return;
    m_switchesScroll = offset;
    Q_EMIT switchesScrollChanged();
}

}  // namespace tacta
