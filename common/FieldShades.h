#pragma once
// The background tints of the file fields, derived from the window colour so that
// they follow a light or a dark scheme. Colours are 0x00BBGGRR, as Windows keeps them.
#include <QtGlobal>

enum ColourChannel : unsigned { kRed = 1, kGreen = 2, kBlue = 4, kAllChannels = 7 };

// Each selected channel becomes min(255, trunc(max(value, 16) * factor)); the others
// keep their value. Products truncate as exact decimal arithmetic does.
quint32 ScaleChannels(quint32 colour, unsigned channels, long double factor);

struct FieldShades {
    quint32 input;
    quint32 metadata;
    quint32 output;
};

// The three tints for a window colour: light when its channels add up to 300 or more.
FieldShades ShadesFor(quint32 windowColour);

inline quint32 Rgb(unsigned red, unsigned green, unsigned blue) { return red | (green << 8) | (blue << 16); }

// WCAG 2.x contrast ratio of two colours, from 1 (same luminance) to 21.
double ContrastRatio(quint32 a, quint32 b);

// The smallest contrast a field's text keeps against its background.
constexpr double kReadableContrast = 4.5;

// The background moved, keeping its hue, toward black or white (away from the
// text) just far enough for the text to reach kReadableContrast; unchanged when
// it already does.
quint32 ReadableBackground(quint32 background, quint32 text);

// The tints of ShadesFor, each made readable under the text colour.
FieldShades ReadableShadesFor(quint32 windowColour, quint32 textColour);

// A parameter box's backgrounds: view (button face) and edit (window colour),
// both readable, and apart enough to tell the states from each other.
struct MemoShades {
    quint32 view;
    quint32 edit;
};
MemoShades MemoShadesFor(quint32 buttonFace, quint32 windowColour, quint32 textColour);

// Contrast at which two backgrounds are told apart at a glance.
constexpr double kVisibleStateContrast = 1.1;
