/*
 * Animates key presses with springs and pointer lifts with a timed ease-out. The setters record
 * the new end state in a set and start or redirect a motion; advance moves the running motions on
 * and drops finished ones. press and hover read a running motion if there is one, else the set, so
 * a finished key sits exactly at 0 or 1.
 */
#include "ui/keyboard/KeyMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tacta {

namespace {

// Closer than this to its target, and this slow, a key is at rest.
constexpr double kRestDistance = 0.001;
// Both limits are needed: a spring crosses its target at speed, and it stands still for a moment
// at the peak of its overshoot.
constexpr double kRestSpeed = 0.01;

}  // namespace

// Solves the underdamped spring directly instead of adding up small steps. From 0 toward 1 with
// response 0.16 and damping 0.6, it peaks near 1.095 after 0.1 s.
SpringState springStep(SpringState state, double target, double seconds, double response, double damping)
{
    if (seconds <= 0 || response <= 0)
        return state;
    const double omega = 2 * std::numbers::pi / response;
    // Staying below 1 keeps omegaD above zero, and it is a divisor below.
    const double zeta = std::clamp(damping, 0.0, 0.999);
    const double decay = zeta * omega;
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    const double x0 = state.value - target;
    const double v0 = state.velocity;
    const double e = std::exp(-decay * seconds);
    const double c = std::cos(omegaD * seconds);
    const double s = std::sin(omegaD * seconds);
    const double x = e * (x0 * c + (v0 + decay * x0) / omegaD * s);
    const double v = e * (v0 * c - (decay * v0 + omega * omega * x0) / omegaD * s);
    return {target + x, v};
}

double easeOut(double elapsed, double duration)
{
    if (duration <= 0)
        return 1;
    const double p = std::clamp(elapsed / duration, 0.0, 1.0);
    // Halfway through the time, the value is already 1 - 0.125 = 0.875.
    return 1 - (1 - p) * (1 - p) * (1 - p);
}

double KeyMotion::Hover::value() const
{
    return from + (to - from) * easeOut(elapsed, kHoverDuration);
}

void KeyMotion::setPressed(std::uint16_t code, bool pressed)
{
    if (m_down.contains(code) == pressed)
        return;
    // A key at rest starts from where it rests.
    if (!m_press.contains(code))
        m_press.insert(code, {{press(code), 0}, 0});
    // A spring still running keeps its value and velocity and only changes target, so a quick
    // release turns round without a jump.
    m_press[code].target = pressed ? 1 : 0;
    if (pressed)
        m_down.insert(code);
    else
        m_down.remove(code);
}

void KeyMotion::setHovered(std::uint16_t code, bool hovered)
{
    if (m_lifted.contains(code) == hovered)
        return;
    // Read before the entry is replaced: a lift left at 0.875 sinks from 0.875, over a fresh full
    // duration.
    const double now = hover(code);
    m_hover[code] = {now, hovered ? 1.0 : 0.0, 0};
    if (hovered)
        m_lifted.insert(code);
    else
        m_lifted.remove(code);
}

QSet<std::uint16_t> KeyMotion::advance(double seconds)
{
    QSet<std::uint16_t> moved;
    for (auto it = m_press.begin(); it != m_press.end();) {
        it->spring = springStep(it->spring, it->target, seconds, kPressResponse, kPressDamping);
        // Noted before a possible erase, so the caller also learns of the step that lands on the
        // end value.
        moved.insert(it.key());
        if (std::abs(it->spring.value - it->target) < kRestDistance && std::abs(it->spring.velocity) < kRestSpeed)
            it = m_press.erase(it);
        else
            ++it;
    }
    for (auto it = m_hover.begin(); it != m_hover.end();) {
        it->elapsed += seconds;
        moved.insert(it.key());
        if (it->elapsed >= kHoverDuration)
            it = m_hover.erase(it);
        else
            ++it;
    }
    return moved;
}

double KeyMotion::press(std::uint16_t code) const
{
    const auto it = m_press.constFind(code);
    if (it != m_press.cend())
        return it->spring.value;
    return m_down.contains(code) ? 1 : 0;
}

double KeyMotion::hover(std::uint16_t code) const
{
    const auto it = m_hover.constFind(code);
    if (it != m_hover.cend())
        return it->value();
    return m_lifted.contains(code) ? 1 : 0;
}

}  // namespace tacta
