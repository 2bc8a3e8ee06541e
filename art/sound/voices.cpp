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
  BandPass(double centre, double q) { retune(centre, q); }
  // A new centre keeps the filter's memory, so a gliding formant does not click.
  void retune(double centre, double q) {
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

// A small room: four damped combs in parallel, then two all-passes (a Schroeder reverberator),
// short enough that the claps stay crisp.
Buffer room(const Buffer& dry, double wet) {
  struct Comb {
    size_t delay;
    double feedback;
  };
  const Comb combs[] = {{1309, 0.72}, {1559, 0.70}, {1787, 0.68}, {1933, 0.66}};  // 30 to 44 ms
  Buffer tail(dry.size(), 0.0);
  for (const Comb& c : combs) {
    std::vector<double> line(c.delay, 0.0);
    double damp = 0;
    size_t at = 0;
    for (size_t i = 0; i < dry.size(); ++i) {
      const double out = line[at];
      damp = 0.55 * out + 0.45 * damp;  // walls soak up the highs
      line[at] = dry[i] + c.feedback * damp;
      at = (at + 1) % c.delay;
      tail[i] += out / 4;
    }
  }
  for (size_t delay : {size_t{225}, size_t{556}}) {
    std::vector<double> line(delay, 0.0);
    size_t at = 0;
    for (double& v : tail) {
      const double held = line[at];
      const double in = v + 0.5 * held;
      line[at] = in;
      v = held - 0.5 * in;
      at = (at + 1) % delay;
    }
  }
  Buffer out(dry.size());
  for (size_t i = 0; i < dry.size(); ++i) out[i] = dry[i] + wet * tail[i];
  return out;
}

// One clap of a small pair of hands: a crack of noise coloured by the cupped palms, with a soft
// thump of the hand's body under it.
void addClap(Buffer& out, Random& random, double start, double level, double tone, double decay) {
  BandPass crack(tone * random.between(0.92, 1.08), random.between(1.0, 2.0));
  BandPass body(random.between(320, 620), 2.5);
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(0.07 * kRate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double u = i / kRate;
    const double n = random.between(-1, 1);
    const double attack = std::min(1.0, u / 0.0007);
    out[first + i] += level * attack * (crack(n) * std::exp(-u / decay) + 0.35 * body(n) * std::exp(-u / 0.012));
  }
}

// A child's cheer ("yay!", "yeah!", "woo!"): a high voice whose pitch leaps up and falls away,
// shaped by three vowel formants that glide from the first sound of the word to its last.
void addCheer(Buffer& out, Random& random, double start, double length, double level) {
  struct Vowel {
    double f1, f2, f3;
  };
  // Children's formants lie a good deal above grown-ups'.
  static const Vowel words[][2] = {
      {{420, 2900, 3600}, {980, 2100, 3400}},   // "yay": from the "y" into the open "a"
      {{400, 2700, 3500}, {900, 1900, 3300}},   // "yeah"
      {{420, 1000, 3000}, {480, 1150, 3100}},   // "woo"
  };
  const auto& word = words[static_cast<int>(random.between(0, 3)) % 3];
  const double f0 = random.between(360, 540);
  const double vibratoRate = random.between(5, 7), vibratoDepth = random.between(0.01, 0.03);
  const double glide = random.between(0.12, 0.25);
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  constexpr double kFormantQ[3] = {5, 8, 10};
  BandPass formant[3] = {BandPass(word[0].f1, kFormantQ[0]), BandPass(word[0].f2, kFormantQ[1]),
                         BandPass(word[0].f3, kFormantQ[2])};
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = i / kRate, x = t / length;
    // Up by a fifth or so at the start, then down, as an excited shout goes.
    const double contour = 1 + 0.35 * std::sin(kPi * std::min(1.0, x / 0.35) / 2) - 0.45 * std::max(0.0, x - 0.35);
    const double freq = f0 * contour * (1 + vibratoDepth * std::sin(2 * kPi * vibratoRate * t));
    phase += 2 * kPi * freq / kRate;
    // A bright voice: harmonics falling off as 1/k, none above 6 kHz.
    double source = 0;
    for (int k = 1; k * freq < 6000 && k <= 14; ++k) source += std::sin(k * phase) / k;
    source += 0.15 * random.between(-1, 1);  // breath
    const double g = std::min(1.0, x / glide);
    const double f[3] = {word[0].f1 + (word[1].f1 - word[0].f1) * g, word[0].f2 + (word[1].f2 - word[0].f2) * g,
                         word[0].f3 + (word[1].f3 - word[0].f3) * g};
    // The formants are retuned every few samples as the mouth opens.
    if (i % 32 == 0)
      for (int n = 0; n < 3; ++n) formant[n].retune(f[n], kFormantQ[n]);
    const double v = formant[0](source) + 0.7 * formant[1](source) + 0.3 * formant[2](source);
    const double env = std::min(1.0, t / 0.04) * std::min(1.0, (length - t) / 0.18);
    out[first + i] += level * env * v;
  }
}

constexpr double kApplauseDrive = 2.5;

Buffer applause() {
  // A class of children clapping and cheering: each child claps at a pace of its own, a little
  // unevenly, with hands of its own size; the clapping swells in, a few cheers ring out, and the
  // children stop one by one, all in a small room.
  const double length = 4.2;
  Buffer out = silence(length);
  Random random(20261224);
  for (int child = 0; child < 30; ++child) {
    const double pace = random.between(0.19, 0.33);  // 3 to 5 claps a second
    const double tone = random.between(1000, 2700);
    const double decay = random.between(0.004, 0.009);
    const double strength = random.between(0.45, 1.0);
    const double begin = random.between(0.0, 0.45) * random.between(0.3, 1.0);  // most join early
    const double end = random.between(2.3, 3.9);
    for (double t = begin; t < end; t += pace * random.between(0.88, 1.12)) {
      const double rise = std::min(1.0, t / 0.5);
      const double tiring = 1.0 - 0.4 * std::max(0.0, (t - 2.0) / (end - 2.0 + 1e-9));
      addClap(out, random, t, strength * rise * tiring * random.between(0.75, 1.0), tone, decay);
    }
  }
  for (int cheer = 0; cheer < 7; ++cheer)
    addCheer(out, random, random.between(0.15, 2.2), random.between(0.45, 0.85), random.between(0.05, 0.09));
  out = room(out, 0.35);
  // The whole class fades together at the end, so the last claps die into the room.
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = i / kRate;
    out[i] *= t > 3.0 ? 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - 3.0) / (length - 3.0))) : 1.0;
  }
  // Soft saturation rounds the odd clap that lands on top of others, as ears hear a crowd: full,
  // not spiky, and as loud as the other sounds at the same peak.
  double peak = 0;
  for (double v : out) peak = std::max(peak, std::abs(v));
  for (double& v : out) v = std::tanh(kApplauseDrive * v / peak);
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

// Removes any offset, fades both ends to silence so nothing clicks, and sets the peak to kPeakDbfs.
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
  const double target = 32767.0 * std::pow(10.0, kPeakDbfs / 20.0);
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
