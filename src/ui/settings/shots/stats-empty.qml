import QtQuick
import Tacta.Stats

// The Stats page of someone who has not typed yet.
StatsPage {
    width: 980
    height: 760
    app: null
    model: StatsPageModel {}
}
