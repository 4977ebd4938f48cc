#include "AccessibleEnabledState.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace tacta {
namespace {

class QuickItemWithEnabledState final : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }
};

// The same items Qt Quick's factory answers for, with the state above.
QAccessibleInterface* makeInterface(const QString&, QObject* object)
{
    // Pages keep the controls' own interface (it orders header and footer).
    if (!object || !object->isQuickItemType() || object->inherits("QQuickPage"))
        return nullptr;
    auto* item = static_cast<QQuickItem*>(object);
    if (!QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new QuickItemWithEnabledState(item);
}

}  // namespace

void installAccessibleEnabledState()
{
    // Factories installed last are asked first; installing again changes nothing.
    QAccessible::installFactory(&makeInterface);
}

}  // namespace tacta
