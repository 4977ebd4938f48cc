#pragma once

#include <QDateTime>
#include <QString>

namespace tacta {

// How long ago `then` was, seen at `now`, in words: "now", "5 minutes ago",
// "yesterday", "last week", "3 months ago". A time after `now` (the clock
// was set back) reads "now".
QString relativeDateText(const QDateTime& then, const QDateTime& now);

}  // namespace tacta
