pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A popup menu that screen readers read by its title: Qt leaves the menu's
// own item unnamed, whatever the title says.
Menu {
    id: menu

    function nameForReaders() {
        const item = contentItem ? contentItem.parent : null
        if (item)
            item.Accessible.name = menu.title
    }
    onTitleChanged: nameForReaders()
    onAboutToShow: nameForReaders()
}
