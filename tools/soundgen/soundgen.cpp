/*
 * Builds each sound from noise and sine waves as a row of doubles, then turns it into 16-bit
 * samples and a complete WAV file. A table of recipes keyed by file name drives everything: the
 * list of names is taken from it, and synthesise looks a name up there and runs its recipe. The
 * recipes shape a signal first and normalise it afterwards, because filters, envelopes and mixing
 * all change the peak. write_sounds takes the names one by one through synthesis, WAV packing and
 * the disk.
 */
#include "tools/soundgen/soundgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/little_endian.h"

namespace soundgen {
namespace {

constexpr double pi = 3.14159265358979323846;

// A small generator of the tool's own, seeded per sound so that every build writes the same bytes.
struct NOISE {
    // Must not be zero: the shifts and xors would then give zero for ever. The users set the
    // lowest bit of their seed for this, so 602 and 603 both start the same stream at 603.
    std::uint32_t state;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 2^32 - 1, so the result lies strictly between -1 and 1.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

using SIGNAL = std::vector<double>;

// A part of a sample is dropped: 0.25 s is 5512.5 samples and gives 5512.
SIGNAL silence(double seconds) { return SIGNAL(static_cast<std::size_t>(seconds * sample_rate), 0.0); }

// Noise through a one-pole low pass and an optional high pass: a crowd's roar is low, a swish high.
SIGNAL coloured_noise(double seconds, std::uint32_t seed, double low_pass, double high_pass)
{
    NOISE noise{seed | 1u};
    SIGNAL out = silence(seconds);
    double low = 0.0;
    double slow = 0.0;
    // The share of the old value kept at each sample; a lower cutoff keeps more. At 2000 Hz it is
    // about 0.57, at 90 Hz about 0.97.
    const double a = std::exp(-2.0 * pi * low_pass / sample_rate);
    const double b = std::exp(-2.0 * pi * high_pass / sample_rate);
    for (double& s : out) {
        low = a * low + (1.0 - a) * noise.next();
        // A second low pass over the first one's output; taking it away leaves the band between
        // the two cutoffs.
        slow = b * slow + (1.0 - b) * low;
        s = high_pass > 0.0 ? low - slow : low;
    }
    return out;
}

// Attack, hold and release in seconds, shaping a signal.
void envelope(SIGNAL& s, double attack, double release, double peak = 1.0)
{
    // An attack or release of 0 leaves that end untouched and never divides by zero, since t is
    // never below 0 nor above the length. Where the two ramps overlap, the smaller gain counts.
    const double length = static_cast<double>(s.size()) / sample_rate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        double g = 1.0;
        if (t < attack) g = t / attack;
        if (t > length - release) g = std::min(g, std::max(0.0, (length - t) / release));
        s[i] *= g * peak;
    }
}

void normalise(SIGNAL& s, double level)
{
    // The small floor keeps a silent signal silent instead of dividing by zero.
    double top = 1e-9;
    for (double v : s) top = std::max(top, std::fabs(v));
    for (double& v : s) v *= level / top;
}

// A crowd: low noise swelling and falling, with a vowel-like band for an "ooh" or a "boo".
SIGNAL crowd(double seconds, std::uint32_t seed, double brightness, double attack, double release, double swell)
{
    // Brightness moves both cutoffs: at 1.0 the roar reaches up to 2000 Hz and the voice to 1200
    // Hz, at 0.12 only to 592 and 408 Hz.
    SIGNAL s = coloured_noise(seconds, seed, 400.0 + 1600.0 * brightness, 90.0);
    // A seed of its own gives the voice different noise from the roar beneath it.
    SIGNAL voice = coloured_noise(seconds, seed * 7u + 3u, 900.0 * brightness + 300.0, 250.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        // The swell is one sine wave over the whole sound and moves only the voice. With 0.4 the
        // voice is at 1.4 times its level after a quarter and 0.6 times after three quarters; a
        // negative swell, as in the groans, turns this round.
        s[i] = s[i] + 0.6 * voice[i] * (1.0 + swell * std::sin(2.0 * pi * t / seconds));
    }
    envelope(s, attack, release);
    normalise(s, 0.8);
    return s;
}

// A referee's whistle: a pea's trill on a high tone, `blasts` times.
SIGNAL whistle(int blasts, double blast, double gap, double pitch)
{
    SIGNAL out;
    for (int n = 0; n < blasts; ++n) {
        // The last blast is drawn out: three blasts of 0.5 s last 0.5, 0.5 and 0.8 s. A single
        // blast is also the last, so 0.25 s becomes 0.4 s.
        SIGNAL b = silence(n + 1 == blasts ? blast * 1.6 : blast);
        double phase = 0.0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / sample_rate;
            const double trill = 1.0 + 0.04 * std::sin(2.0 * pi * 32.0 * t);
            // The phase is summed sample by sample because the pitch wavers by 4 per cent (2900 Hz
            // between 2784 and 3016); working it out from t alone would bend the tone wrongly as
            // the pitch moves.
            phase += 2.0 * pi * pitch * trill / sample_rate;
            b[i] = std::sin(phase) * (0.75 + 0.25 * std::sin(2.0 * pi * 32.0 * t));
        }
        // Shaped blast by blast, so that each one starts and ends at silence and does not click
        // against the gap.
        envelope(b, 0.01, 0.03);
        out.insert(out.end(), b.begin(), b.end());
        const SIGNAL g = silence(gap);
        if (n + 1 < blasts) out.insert(out.end(), g.begin(), g.end());
    }
    normalise(out, 0.6);
    return out;
}

// A kick, a thump: a falling low tone that dies at once.
SIGNAL thump(double pitch, double seconds, std::uint32_t seed)
{
    SIGNAL s = silence(seconds);
    NOISE noise{seed | 1u};
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        // The tone starts at three times the pitch and falls towards it: for 90 Hz, 270 at first
        // and about 156 after 25 ms.
        phase += 2.0 * pi * pitch * (1.0 + 2.0 * std::exp(-t * 40.0)) / sample_rate;
        // The noise is only the click of the contact: it fades much faster than the tone, which is
        // down to about a third after 40 ms.
        s[i] = (std::sin(phase) + 0.3 * noise.next() * std::exp(-t * 120.0)) * std::exp(-t * 25.0);
    }
    normalise(s, 0.8);
    return s;
}

// The ball on the woodwork: a ring of inharmonic partials.
SIGNAL ring(double pitch, double seconds)
{
    SIGNAL s = silence(seconds);
    // Multiples of the pitch. The highest must stay below half the sample rate, 11025 Hz, or it
    // folds back as a false tone; 420 Hz gives about 3751.
    const double partials[] = {1.0, 2.76, 5.4, 8.93};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        double v = 0.0;
        // Higher partials start quieter and die sooner: the fourth has a quarter of the first's
        // level and fades at 21 a second against 6.
        for (int k = 0; k < 4; ++k) v += std::sin(2.0 * pi * pitch * partials[k] * t) * std::exp(-t * (6.0 + 5.0 * k)) / (k + 1);
        s[i] = v;
    }
    normalise(s, 0.7);
    return s;
}

// Applause: many small claps at random moments.
SIGNAL applause(double seconds, std::uint32_t seed, double density)
{
    SIGNAL s = silence(seconds);
    NOISE noise{seed | 1u};
    // One burst of 441 samples, shared by all the claps of the sound.
    const SIGNAL clap_noise = coloured_noise(0.02, seed + 11u, 3500.0, 600.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The draw is brought to between 0 and 1 and compared with the chance of a clap at this
        // sample. A density of 900 gives 900 / 22050, about 0.04, and so some 900 claps a second.
        if ((noise.next() + 1.0) * 0.5 > density / sample_rate) continue;
        // Claps are added over one another, and one that starts near the end is cut off there.
        for (std::size_t k = 0; k < clap_noise.size() && i + k < s.size(); ++k)
            s[i + k] += clap_noise[k] * std::exp(-static_cast<double>(k) / (0.004 * sample_rate));
    }
    envelope(s, 0.2, 0.8);
    normalise(s, 0.7);
    return s;
}

// A chant: the crowd's noise in a steady beat.
SIGNAL chant(double seconds, std::uint32_t seed, double beat)
{
    SIGNAL s = crowd(seconds, seed, 0.6, 0.3, 0.6, 0.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / sample_rate;
        const double pulse = 0.5 + 0.5 * std::cos(2.0 * pi * beat * t);
        // Squaring narrows the beats, and the floor of 0.35 keeps the crowd audible between them.
        // The gain is 1 on the beat, the first at t = 0, and 0.35 halfway to the next.
        s[i] *= 0.35 + 0.65 * pulse * pulse;
    }
    normalise(s, 0.7);
    return s;
}

// The crowd loop: a murmur whose end runs into its start, so it loops without a click.
SIGNAL crowd_loop()
{
    const double seconds = 6.0;
    const double fade = 0.5;
    // Half a second more than the loop needs, with no attack or release: a fade to silence would
    // be heard at every turn of the loop.
    SIGNAL s = crowd(seconds + fade, 20240u, 0.35, 0.0, 0.0, 0.3);
    const std::size_t body = static_cast<std::size_t>(seconds * sample_rate);
    const std::size_t overlap = s.size() - body;
    for (std::size_t k = 0; k < overlap; ++k) {
        const double w = static_cast<double>(k) / static_cast<double>(overlap);
        // The surplus tail fades out over the opening while the opening fades in. Sample 0 becomes
        // exactly s[body], the natural successor of the last sample kept, so the wrap is
        // continuous. This must come before the resize, which drops the tail.
        s[k] = s[k] * w + s[body + k] * (1.0 - w);
    }
    s.resize(body);
    normalise(s, 0.35);
    return s;
}

// Mixes two sounds from a common start; the result lasts as long as the longer one. b_level scales
// only b, and the mix is then normalised as a whole.
SIGNAL join(const SIGNAL& a, const SIGNAL& b, double b_level)
{
    SIGNAL out = a;
    if (out.size() < b.size()) out.resize(b.size(), 0.0);
    for (std::size_t i = 0; i < b.size(); ++i) out[i] += b[i] * b_level;
    normalise(out, 0.8);
    return out;
}

// The one place to add a sound: sound_names and synthesise both read this table. It holds
// functions, so a sound is computed only when it is asked for.
const std::map<std::string, std::function<SIGNAL()>>& recipes()
{
    static const std::map<std::string, std::function<SIGNAL()>> table = {
        {"fxloop2.wav", [] { return crowd_loop(); }},
        {"cheer1.wav", [] { return crowd(2.5, 101u, 1.0, 0.08, 1.2, 0.4); }},
        {"cheer2.wav", [] { return crowd(3.5, 102u, 0.9, 0.12, 1.8, 0.6); }},
        {"cheer3.wav", [] { return join(crowd(3.0, 103u, 1.0, 0.05, 1.5, 0.3), applause(3.0, 104u, 900.0), 0.5); }},
        {"cheer4.wav", [] { return crowd(1.6, 105u, 0.8, 0.1, 0.8, 0.2); }},
        {"roar1.wav", [] { return crowd(4.0, 106u, 1.0, 0.02, 2.2, 0.8); }},
        {"ooh1.wav", [] { return crowd(1.3, 201u, 0.45, 0.25, 0.8, 0.5); }},
        {"ooh2.wav", [] { return crowd(1.8, 202u, 0.5, 0.35, 1.0, 0.6); }},
        {"ooh3.wav", [] { return crowd(1.1, 203u, 0.4, 0.15, 0.7, 0.3); }},
        {"gasp1.wav", [] { return crowd(0.8, 204u, 0.7, 0.03, 0.6, 0.0); }},
        {"groan1.wav", [] { return crowd(1.5, 301u, 0.25, 0.2, 1.1, -0.4); }},
        {"groan2.wav", [] { return crowd(2.0, 302u, 0.2, 0.3, 1.4, -0.5); }},
        {"boo1.wav", [] { return crowd(2.0, 401u, 0.15, 0.2, 0.9, 0.2); }},
        {"boo2.wav", [] { return crowd(3.0, 402u, 0.12, 0.3, 1.2, 0.3); }},
        {"jeer1.wav", [] { return crowd(1.6, 403u, 0.55, 0.1, 0.8, 0.7); }},
        {"applause1.wav", [] { return applause(2.0, 501u, 700.0); }},
        {"applause2.wav", [] { return applause(3.0, 502u, 1200.0); }},
        {"applause3.wav", [] { return applause(1.5, 503u, 400.0); }},
        {"whistle1.wav", [] { return whistle(1, 0.25, 0.0, 2900.0); }},
        {"whistle2.wav", [] { return whistle(1, 0.6, 0.0, 2800.0); }},
        {"whistle3.wav", [] { return whistle(2, 0.3, 0.15, 2850.0); }},
        {"whistle4.wav", [] { return whistle(3, 0.5, 0.25, 2750.0); }},
        {"kick1.wav", [] { return thump(90.0, 0.18, 601u); }},
        {"kick2.wav", [] { return thump(70.0, 0.25, 602u); }},
        {"kick3.wav", [] { return thump(120.0, 0.12, 603u); }},
        {"header1.wav", [] { return thump(150.0, 0.15, 604u); }},
        {"post1.wav", [] { return join(ring(420.0, 1.2), crowd(1.5, 701u, 0.5, 0.2, 0.9, 0.4), 0.6); }},
        {"bar1.wav", [] { return join(ring(360.0, 1.4), crowd(1.5, 702u, 0.5, 0.2, 0.9, 0.4), 0.6); }},
        {"net1.wav", [] { return join(coloured_noise(0.5, 703u, 6000.0, 1500.0), crowd(2.5, 704u, 1.0, 0.1, 1.4, 0.4), 0.9); }},
        {"chant1.wav", [] { return chant(4.0, 801u, 2.0); }},
        {"chant2.wav", [] { return chant(3.0, 802u, 1.5); }},
        {"chant3.wav", [] { return chant(5.0, 803u, 2.5); }},
        {"drum1.wav", [] {
             // Six beats of 0.4 s, 2.4 s in all. Each thump is normalised on its own, so the row
             // needs no further levelling.
             SIGNAL out;
             for (int n = 0; n < 6; ++n) {
                 SIGNAL beat = thump(60.0, 0.4, 900u + static_cast<std::uint32_t>(n));
                 out.insert(out.end(), beat.begin(), beat.end());
             }
             return out;
         }},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& sound_names()
{
    static const std::vector<std::string> names = [] {
        // The loop is put in front by hand and skipped below, so it is not listed twice; the
        // others follow in the map's alphabetical order.
        std::vector<std::string> all{"fxloop2.wav"};
        for (const auto& [name, recipe] : recipes())
            if (name != "fxloop2.wav") all.push_back(name);
        return all;
    }();
    return names;
}

std::vector<std::int16_t> synthesise(const std::string& name)
{
    const auto found = recipes().find(name);
    if (found == recipes().end()) return {};
    const SIGNAL s = found->second();
    std::vector<std::int16_t> samples(s.size());
    // Clamping before scaling keeps the result within -32767 to 32767, which a 16-bit sample can
    // hold. A peak of 0.8 becomes 26214.
    for (std::size_t i = 0; i < s.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767.0));
    return samples;
}

std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples)
{
    const std::uint32_t data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    auto text = [&out](const char* four) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's head make 36. A sound of 2.5 s has 110250 data bytes and gives 110286.
    append_le(out, static_cast<std::uint32_t>(36 + data_size));
    text("WAVE");
    text("fmt ");
    append_le(out, std::uint32_t{16});
    append_le(out, std::uint16_t{1});  // PCM
    append_le(out, std::uint16_t{1});  // mono
    append_le(out, static_cast<std::uint32_t>(sample_rate));
    // Bytes a second, then bytes a frame and bits a sample; all three follow from mono 16-bit and
    // must change together with it.
    append_le(out, static_cast<std::uint32_t>(sample_rate * 2));
    append_le(out, std::uint16_t{2});
    append_le(out, std::uint16_t{16});
    text("data");
    append_le(out, data_size);
    for (std::int16_t s : samples) append_le(out, s);
    return out;
}

bool write_sounds(const std::string& folder)
{
    // The folder must exist already, since fopen does not make it. The first failure ends the run,
    // and the files written before it stay.
    for (const std::string& name : sound_names()) {
        const std::vector<std::uint8_t> bytes = wav_bytes(synthesise(name));
        const std::string path = folder + "/" + name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fclose comes first in the test so that the file is closed after a short write too; it
        // can also fail itself when the last buffered bytes do not reach the disk.
        if (std::fclose(file) != 0 || !ok) return false;
    }
    return true;
}

}  // namespace soundgen
