import QtQuick
import Tacta.Design
import Tacta.Keyboard

// The question before a profile is deleted.
KeyboardPage {
    id: shot
    width: 1040
    height: 760
    readonly property var shownIn: Window.window
    onShownInChanged: {
        if (shownIn)
            question.open()
    }

    ConfirmDialog {
        id: question
        // Over the page, as the toolbar's own dialog opens.
        parent: shot
        question: "Delete the profile “Work”?"
        message: shot.model.toolbar.deleteMessage
        actionText: qsTr("Delete")
    }
}
