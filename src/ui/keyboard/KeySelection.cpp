/*
 * Keeps the key codes in an unordered set, hands them out in ascending order, and emits changed()
 * only when a call really alters the set, so writing the same codes back sets off no further round
 * of signals.
 */
#include "ui/keyboard/KeySelection.h"

#include <algorithm>

namespace tacta {

QList<std::uint16_t> KeySelection::sorted() const
{
    QList<std::uint16_t> codes(m_codes.cbegin(), m_codes.cend());
    std::sort(codes.begin(), codes.end());
    return codes;
}

QVariantList KeySelection::codeList() const
{
    QVariantList list;
    for (std::uint16_t code : sorted())
        list.append(int(code));
    return list;
}

void KeySelection::assign(const QSet<std::uint16_t>& codes)
{
    if (codes == m_codes)
        return;
    m_codes = codes;
    Q_EMIT changed();
}

void KeySelection::insert(std::uint16_t code)
{
    if (m_codes.contains(code))
        return;
    m_codes.insert(code);
    Q_EMIT changed();
}

void KeySelection::remove(std::uint16_t code)
{
    if (m_codes.remove(code))
        Q_EMIT changed();
}

}  // namespace tacta
