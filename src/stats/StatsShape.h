#pragma once

#include <QByteArrayView>

namespace tacta {

// Whether the bytes of a statistics document keep within what the store
// itself writes: every day keyed by a date, at most ten years of days, each
// with at most 4 packs, 40 applications and the 8 key rows, and no more
// values than such days hold. Read in one pass that builds nothing, so a
// hostile document is refused for the price of reading its bytes. Bytes that
// are no JSON may pass; the parser refuses them afterwards.
bool statsShapeWithinBounds(QByteArrayView json);

// A day key as the store writes it: "2026-12-18", a real date.
bool isStatsDayKey(QByteArrayView key);

}  // namespace tacta
