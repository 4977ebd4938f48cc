#pragma once

#include "model/Profile.h"

#include <QList>
#include <QString>

namespace tacta {

// The first name from `base` on that no profile has and that fits the name
// rule: the base itself, else its first 27 characters with " 2", " 3"...
// When a number would make the name too long, the base is cut shorter so
// the name still fits; the search always ends.
QString uniqueProfileName(const QString& base, const QList<Profile>& profiles);

// The name the duplicate sheet proposes for a copy of `name`.
QString duplicateProfileName(const QString& name, const QList<Profile>& profiles);

}  // namespace tacta
