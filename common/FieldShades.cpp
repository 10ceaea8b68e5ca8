#include "FieldShades.h"

#include "NumToolz.h"

#include <algorithm>
#include <cmath>

namespace {

unsigned Channel(quint32 colour, int shift) { return (colour >> shift) & 0xFF; }

} // namespace

quint32 ScaleChannels(quint32 colour, unsigned channels, long double factor)
{
    quint32 result = 0;
    const int shifts[] = {0, 8, 16};
    for (int i = 0; i < 3; ++i) {
        unsigned value = Channel(colour, shifts[i]);
        if (channels & (1u << i)) {
            // Through fixed-point text: 100 * 0.94 must give 94, not 93.
            const qint64 scaled = TruncViaText(8, std::max(value, 16u) * factor);
            value = static_cast<unsigned>(std::min<qint64>(255, scaled));
        }
        result |= value << shifts[i];
    }
    return result;
}

FieldShades ShadesFor(quint32 window)
{
    const unsigned sum = Channel(window, 0) + Channel(window, 8) + Channel(window, 16);
    if (sum > 299)
        return {ScaleChannels(window, kBlue, 0.95L),
                ScaleChannels(ScaleChannels(window, kBlue, 0.97L), kRed, 0.94L),
                ScaleChannels(ScaleChannels(window, kGreen, 0.97L), kRed, 0.94L)};
    return {ScaleChannels(window, kAllChannels, 3.5L),
            ScaleChannels(ScaleChannels(ScaleChannels(window, kRed, 1.0L), kGreen, 3.0L), kBlue, 2.0L),
            ScaleChannels(ScaleChannels(ScaleChannels(window, kRed, 1.0L), kGreen, 2.0L), kBlue, 3.0L)};
}

namespace {

double Linear(unsigned channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(quint32 colour)
{
    return 0.2126 * Linear(Channel(colour, 0)) + 0.7152 * Linear(Channel(colour, 8)) +
           0.0722 * Linear(Channel(colour, 16));
}

// Each channel moved the fraction t of its way to `target` (0 or 255): the
// channels' differences scale alike, so the hue stays.
quint32 Blend(quint32 colour, unsigned target, double t)
{
    quint32 result = 0;
    for (int shift : {0, 8, 16}) {
        const double c = Channel(colour, shift);
        result |= static_cast<unsigned>(std::lround(c + (double(target) - c) * t)) << shift;
    }
    return result;
}

// The backgrounds from `colour` toward `target` in small steps, first the colour itself.
template <typename Accept>
quint32 FirstBlend(quint32 colour, unsigned target, Accept accept, quint32 fallback)
{
    constexpr int kSteps = 128;
    for (int i = 0; i <= kSteps; ++i) {
        const quint32 c = Blend(colour, target, double(i) / kSteps);
        if (accept(c))
            return c;
    }
    return fallback;
}

// Black reaches 4.5:1 against a text of luminance 0.175 or more, white against
// one of 0.183 or less; the middle goes to the darker side.
unsigned AwayFrom(quint32 text) { return Luminance(text) > 0.18 ? 0u : 255u; }

} // namespace

double ContrastRatio(quint32 a, quint32 b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

quint32 ReadableBackground(quint32 background, quint32 text)
{
    background &= 0xFFFFFF;
    const unsigned target = AwayFrom(text);
    return FirstBlend(
        background, target, [text](quint32 c) { return ContrastRatio(c, text) >= kReadableContrast; },
        Rgb(target, target, target));
}

FieldShades ReadableShadesFor(quint32 windowColour, quint32 textColour)
{
    const FieldShades s = ShadesFor(windowColour);
    return {ReadableBackground(s.input, textColour), ReadableBackground(s.metadata, textColour),
            ReadableBackground(s.output, textColour)};
}

MemoShades MemoShadesFor(quint32 buttonFace, quint32 windowColour, quint32 textColour)
{
    const quint32 edit = ReadableBackground(windowColour, textColour);
    const quint32 view = ReadableBackground(buttonFace, textColour);
    const auto apart = [&](quint32 c) {
        return ContrastRatio(c, edit) >= kVisibleStateContrast && ContrastRatio(c, textColour) >= kReadableContrast;
    };
    if (apart(view))
        return {view, edit};
    // Same face for both (a high-contrast scheme): the view state steps toward the
    // text, or failing that away from it, as long as the text stays readable.
    const unsigned towardText = AwayFrom(textColour) == 0 ? 255u : 0u;
    const quint32 stepped = FirstBlend(view, towardText, apart, view);
    return {apart(stepped) ? stepped : FirstBlend(view, 255u - towardText, apart, view), edit};
}
