#include "sound/voices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "sound/wav.h"

namespace sound {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;
using Buffer = std::vector<double>;

// A fixed-seed generator, so the applause is the same crowd on every build.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  double uniform() {  // [0, 1)
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t state_;
};

Buffer silence(double seconds) { return Buffer(static_cast<size_t>(seconds * kRate), 0.0); }

// A struck bar: a few partials, the higher ones dying sooner, as a glockenspiel or music box sounds.
void addBell(Buffer& out, double start, double freq, double gain) {
  struct Partial {
    double ratio, amp, decay;
  };
  static const Partial partials[] = {{1.0, 1.0, 0.55}, {2.0, 0.28, 0.30}, {3.0, 0.10, 0.16}, {4.16, 0.05, 0.09}};
  const size_t first = static_cast<size_t>(start * kRate);
  for (size_t i = first; i < out.size(); ++i) {
    const double t = (i - first) / kRate;
    double v = 0;
    for (const Partial& p : partials) v += p.amp * std::exp(-t / p.decay) * std::sin(2 * kPi * freq * p.ratio * t);
    const double strike = std::min(1.0, t / 0.002);
    out[i] += gain * strike * v;
  }
}

// Two-pole resonant band-pass, enough to colour noise into claps.
class BandPass {
 public:
  BandPass(double centre, double q) {
    const double w = 2 * kPi * centre / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  double operator()(double x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

Buffer chime() {
  // A rising major arpeggio, C6 E6 G6 then C7, quick and sparkling.
  Buffer out = silence(1.5);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int k = 0; k < 4; ++k) addBell(out, 0.065 * k, notes[k], k == 3 ? 0.8 : 0.6);
  return out;
}

Buffer boing() {
  // A spring: the pitch wobbles quickly around a slow rise, and the wobble dies away with the sound.
  Buffer out = silence(0.75);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double centre = 170 + 140 * (1 - std::exp(-t / 0.25));
    const double wobble = 0.32 * std::exp(-t / 0.22) * std::sin(2 * kPi * 13 * t);
    phase += 2 * kPi * centre * (1 + wobble) / kRate;
    const double tone = std::sin(phase) + 0.30 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.09);
    out[i] = env * tone;
  }
  return out;
}

Buffer returnSound() {
  // A soft slide downwards, like a piece sighing back to its place.
  Buffer out = silence(0.5);
  double phase = 0;
  const double length = 0.42;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double freq = 880 * std::pow(392.0 / 880.0, std::min(1.0, t / length));
    phase += 2 * kPi * freq / kRate;
    const double tone = std::sin(phase) + 0.18 * std::sin(2 * phase);
    const double env = t < length ? std::min(1.0, t / 0.006) * std::exp(-t / 0.07) * (1.0 - t / length) : 0.0;
    out[i] = env * tone;
  }
  return out;
}

Buffer applause() {
  // A small happy crowd: a dozen pairs of hands, each clapping at its own pace, swelling and dying away.
  const double length = 2.6;
  Buffer out = silence(length);
  Random random(20240611);
  for (int hands = 0; hands < 22; ++hands) {
    const double pace = random.between(0.17, 0.26);
    const double tone = random.between(900, 2300);
    const double body = random.between(0.006, 0.012);
    for (double t = random.between(0.0, 0.12); t < length - 0.3; t += pace * random.between(0.85, 1.15)) {
      const double level = random.between(0.55, 1.0);
      BandPass filter(tone * random.between(0.9, 1.1), 1.4);
      const size_t first = static_cast<size_t>(t * kRate);
      const size_t count = static_cast<size_t>(0.06 * kRate);
      for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double u = i / kRate;
        out[first + i] += level * filter(random.between(-1, 1)) * std::min(1.0, u / 0.0008) * std::exp(-u / body);
      }
    }
  }
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double swell = std::min(1.0, t / 0.18) * (t > 1.5 ? std::exp(-(t - 1.5) / 0.35) : 1.0);
    out[i] *= swell;
  }
  // Gentle saturation packs the claps together the way a room does, so the crowd sounds full, not spiky.
  double peak = 0;
  for (double v : out) peak = std::max(peak, std::abs(v));
  for (double& v : out) v = std::tanh(2.2 * v / peak);
  return out;
}

Buffer button() {
  // A soft wooden tick: a short high knock over a rounder low one.
  Buffer out = silence(0.12);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double attack = std::min(1.0, t / 0.0015);
    out[i] = std::tanh(2.0 * attack * (0.8 * std::exp(-t / 0.018) * std::sin(2 * kPi * 1250 * t) +
                                       0.7 * std::exp(-t / 0.045) * std::sin(2 * kPi * 620 * t)));
  }
  return out;
}

Buffer pop() {
  // A bubble: a round tone whose pitch jumps upward as it bursts.
  Buffer out = silence(0.16);
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double freq = 420 + 900 * (1 - std::exp(-t / 0.025));
    phase += 2 * kPi * freq / kRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.055);
    out[i] = env * (std::sin(phase) + 0.15 * std::sin(2 * phase));
  }
  return out;
}

Buffer blink() {
  // A tiny, high "tink", quieter in character than the chime.
  Buffer out = silence(0.2);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    const double freq = 2200 + 500 * std::min(1.0, t / 0.03);
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.05);
    out[i] = env * std::sin(2 * kPi * freq * t);
  }
  return out;
}

// Removes any offset, fades both ends to silence so nothing clicks, and sets the peak to -3 dBFS.
std::vector<int16_t> finish(Buffer b) {
  double mean = 0;
  for (double v : b) mean += v;
  mean /= static_cast<double>(b.size());
  for (double& v : b) v -= mean;
  const size_t fadeIn = static_cast<size_t>(0.002 * kRate), fadeOut = static_cast<size_t>(0.010 * kRate);
  for (size_t i = 0; i < b.size(); ++i) {
    double g = 1;
    if (i < fadeIn) g *= 0.5 - 0.5 * std::cos(kPi * i / fadeIn);
    const size_t fromEnd = b.size() - 1 - i;
    if (fromEnd < fadeOut) g *= 0.5 - 0.5 * std::cos(kPi * fromEnd / fadeOut);
    b[i] *= g;
  }
  double peak = 0;
  for (double v : b) peak = std::max(peak, std::abs(v));
  const double target = 32767.0 * std::pow(10.0, -3.0 / 20.0);
  std::vector<int16_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i) out[i] = static_cast<int16_t>(std::lround(peak > 0 ? b[i] / peak * target : 0));
  return out;
}

const std::map<std::string, std::function<Buffer()>>& voices() {
  static const std::map<std::string, std::function<Buffer()>> table = {
      {"chime.wav", chime},   {"boing2.wav", boing}, {"return1.wav", returnSound}, {"applause.wav", applause},
      {"button.wav", button}, {"pop.wav", pop},      {"splashblink.wav", blink},
  };
  return table;
}

}  // namespace

const std::vector<std::string>& soundNames() {
  static const std::vector<std::string> names = {"chime.wav",  "boing2.wav", "return1.wav",    "applause.wav",
                                                 "button.wav", "pop.wav",    "splashblink.wav"};
  return names;
}

std::vector<int16_t> synthesise(const std::string& name) {
  const auto it = voices().find(name);
  if (it == voices().end()) return {};
  return finish(it->second());
}

}  // namespace sound
