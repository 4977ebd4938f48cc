import QtQuick
import Tacta.Design
import Tacta.Stats

// The Stats page over a month of typing.
StatsPage {
    width: 980
    height: 900
}
