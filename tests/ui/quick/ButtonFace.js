.pragma library

// Whether `button` is drawn as a filled default button: its face is shown,
// has the colour `fill` and its label is white.
function isFilled(button, fill) {
    const face = button.background && button.background.visible ? button.background.color : undefined
    return face !== undefined && Qt.colorEqual(face, fill) && Qt.colorEqual(button.contentItem.color, "white")
}
