#pragma once

#include <QHash>
#include <QSet>

#include <cstdint>

namespace tacta {

// A value riding a damped spring toward its target (mass 1).
struct SpringState {
    double value = 0;
    double velocity = 0;
};

// Where a spring of the given response (seconds per swing) and damping
// fraction (below 1: it overshoots once and settles) is `seconds` later.
// Exact, so any number of steps of any length land on the same curve.
SpringState springStep(SpringState state, double target, double seconds, double response, double damping);

// An ease-out from 0 to 1 over `duration`: fast first, slow at the end.
double easeOut(double elapsed, double duration);

// How far each drawn key is down and lifted by the pointer: a key goes down
// and comes up on a spring (response 0.16 s, damping fraction 0.6), and
// rises under the pointer with a 0.12 s ease-out. Pure: the caller says how
// much time went by. Main thread.
class KeyMotion {
public:
    static constexpr double kPressResponse = 0.16;
    static constexpr double kPressDamping = 0.6;
    static constexpr double kHoverDuration = 0.12;

    void setPressed(std::uint16_t code, bool pressed);
    void setHovered(std::uint16_t code, bool hovered);
    // Moves every key on by `seconds`; the keys that moved (including
    // those that came to rest in this step).
    QSet<std::uint16_t> advance(double seconds);
    bool moving() const { return !m_press.isEmpty() || !m_hover.isEmpty(); }

    // 0 up ... 1 down; a spring may carry it a little past either end.
    double press(std::uint16_t code) const;
    // 0 resting ... 1 lifted.
    double hover(std::uint16_t code) const;

private:
    struct Press {
        SpringState spring;
        double target = 0;
    };
    struct Hover {
        double from = 0;
        double to = 0;
        double elapsed = 0;
        double value() const;
    };

    // Keys at rest keep only their end value.
    QHash<std::uint16_t, Press> m_press;
    QHash<std::uint16_t, Hover> m_hover;
    QSet<std::uint16_t> m_down;
    QSet<std::uint16_t> m_lifted;
};

}  // namespace tacta
