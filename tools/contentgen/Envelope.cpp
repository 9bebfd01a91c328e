/*
 * Computes the ADSR level in closed form and steps it cheaply frame by frame. Level follows the
 * attack and decay curve while the gate is open. After the gate closes, it multiplies the level
 * reached at gate time by an exponential release. EnvelopeCursor samples Level every
 * CONTROL_FRAMES frames and interpolates linearly between those samples.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace ContentGen {

namespace {
constexpr double SIXTY_DB = 6.9; // ln(1000)

double HeldLevel(const Envelope& e, double time) {
    if (time < e.attack) return time / e.attack;
    const double sinceAttack = time - e.attack;
    // Falls from 1 toward sustain. The 1e-4 floor stops a zero decay time from dividing by zero.
    return e.sustain + (1.0 - e.sustain) * std::exp(-SIXTY_DB * sinceAttack / std::max(e.decay, 1e-4f));
}
} // namespace

float Envelope::Level(double time, double gate) const {
    if (time < 0.0) return 0.0f;
    if (time < gate) return static_cast<float>(HeldLevel(*this, time));
    const double released = time - gate;
    if (released >= release) return 0.0f;
    // The last few percent fade linearly to exact zero, so the voice ends without a step.
    const double fall = std::exp(-SIXTY_DB * released / std::max(release, 1e-4f));
    const double toZero = 1.0 - released / release;
    // Starting the release from the level held at gate time keeps the curve continuous when the
    // note is let go. The toZero factor, scaled by 8, ramps only the last eighth of the release.
    return static_cast<float>(HeldLevel(*this, gate) * fall * std::min(1.0, toZero * 8.0));
}

float EnvelopeCursor::Next() {
    if (frame % CONTROL_FRAMES == 0) {
        constexpr double FRAME_SECONDS = 1.0 / 44100.0;
        level = envelope.Level(frame * FRAME_SECONDS, gate);
        const float next = envelope.Level((frame + CONTROL_FRAMES) * FRAME_SECONDS, gate);
        step = (next - level) / CONTROL_FRAMES;
    }
    ++frame;
    const float current = level;
    level += step;
    return current;
}

} // namespace ContentGen
