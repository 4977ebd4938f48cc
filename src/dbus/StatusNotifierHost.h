#pragma once

#include <QDBusError>
#include <QString>
#include <QStringList>

namespace tacta {

// Rules about the tray host an item meets. Pure functions.

// Where an item's registration with the watcher stands.
enum class SniRegistration {
    None,        // no watcher asked: none on the bus, or the one asked went away
    Asked,       // asked, not answered yet
    Taken,       // the watcher took the item: it answered, or lists it
    Refused,     // the watcher answered with an error, or kept dropping the item
    Unanswered,  // no answer in time: a slow watcher may still take it, so it is watched
};

// Whether a failed registration call means the watcher never answered (it
// may be busy starting and take the item later) rather than a refusal.
bool registrationUnanswered(QDBusError::ErrorType error);

// Whether `entry`, as a watcher lists or announces an item (a bus name, a bus
// name followed by an object path, or "<name>@<path>"), is one of the items
// published under `names`.
bool entryNamesItem(const QString& entry, const QStringList& names);

// How an item's label (XAyatanaLabel) is offered to a host, by the host
// program (the watcher's executable, by file name). No property tells how a
// host draws the label, so this is what the hosts were seen doing:
enum class LabelOffer {
    // MATE's notification area draws the label in place of the icon, even an
    // empty one: it never gets one (the tooltip tells the count).
    Never,
    // Any other host: only while the label has text.
    WhenItHasText,
    // GNOME's AppIndicator extension draws it beside the icon but can never
    // take a property that was missing when it first read the item: it always
    // gets one, empty while there is no count.
    Always,
};
LabelOffer labelOfferFor(const QString& hostProgram);

// Whether the host paints an icon named "...-symbolic" in its panel's own
// colour (GNOME Shell's AppIndicator extension does): there the icon is such
// a name, light on a dark bar and dark on a light one. Other hosts get the
// logo's pixmaps.
bool takesSymbolicIcon(const QString& hostProgram);

}  // namespace tacta
