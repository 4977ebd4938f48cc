#include "TrimKeySteps.h"

#include <QCoreApplication>

namespace tacta {

namespace {

constexpr double kArrowStep = 0.01;
constexpr double kShiftArrowStep = 0.1;
constexpr double kPageStep = 0.5;

}  // namespace

std::optional<double> trimKeyStep(int key, Qt::KeyboardModifiers modifiers)
{
    const double arrow = modifiers.testFlag(Qt::ShiftModifier) ? kShiftArrowStep : kArrowStep;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        return arrow;
    case Qt::Key_Left:
    case Qt::Key_Down:
        return -arrow;
    case Qt::Key_PageUp:
        return kPageStep;
    case Qt::Key_PageDown:
        return -kPageStep;
    default:
        return std::nullopt;
    }
}

QString trimKeyStepsText()
{
    return QCoreApplication::translate("TrimEditor", "Arrow keys move it %1 s, %2 s with Shift; Page Up and Page Down %3 s.")
        .arg(kArrowStep)
        .arg(kShiftArrowStep)
        .arg(kPageStep);
}

}  // namespace tacta
