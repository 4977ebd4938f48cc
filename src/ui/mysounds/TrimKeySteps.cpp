/*
 * Turns a key into a signed step in seconds and words the steps for display; the arrow figures in
 * the text come from the same constants as the steps.
 */
#include "TrimKeySteps.h"

#include <QCoreApplication>

#include <algorithm>

namespace tacta {

namespace {

constexpr double kArrowStep = 0.01;
constexpr double kShiftArrowStep = 0.1;
constexpr double kPageShare = 0.1;

}  // namespace

std::optional<double> trimKeyStep(int key, Qt::KeyboardModifiers modifiers, double duration)
{
    // A 30 s source pages by 3 s. For 0.5 s the share would be 0.05 s, so the floor raises it to
    // 0.1 s. Shift has no effect on paging.
    const double page = std::max(kShiftArrowStep, duration * kPageShare);
    const double arrow = modifiers.testFlag(Qt::ShiftModifier) ? kShiftArrowStep : kArrowStep;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        return arrow;
    case Qt::Key_Left:
    case Qt::Key_Down:
        return -arrow;
    case Qt::Key_PageUp:
        return page;
    case Qt::Key_PageDown:
        return -page;
    default:
        return std::nullopt;
    }
}

QString trimKeyStepsText()
{
    return QCoreApplication::translate("TrimEditor",
                                       "Arrow keys move it %1 s, %2 s with Shift; Page Up and Page Down a tenth of the sound.")
        .arg(kArrowStep)
        .arg(kShiftArrowStep);
}

}  // namespace tacta
