#pragma once
#include <QString>

// One entry of the per-user store: what it belongs to, its type and what a first
// run has. A form's rows, in order, are the whole of what it keeps.
struct TStoredSetting {
    enum Type {
        // The window's position and the pixel density it was taken at.
        Left,
        Top,
        PixelsPerInch,
        // A control's property, named as the form designer names it.
        Text,
        ItemIndex,
        Checked,
        Value,
        // A free-form text kept as a named value and shown in a memo.
        NamedText,
    };

    Type type;
    // The control's objectName (a named text: its memo's); empty for the position.
    const char* control;
    // The entry's name where it is not "control.Property".
    const char* entry;
    // What a first run shows, as a save writes it.
    QString defaultText;
    // Part of a page's presets: its options and texts, the paths aside.
    bool inPreset;
    // A first run fills the field with where this program lies on PATH.
    const char* onPath;
    // Empty after the restore, the field takes the text of this row's control.
    const char* emptyTakes;
    // A named text's Reset button and the question it asks.
    const char* resetButton;
    QString resetQuestion;

    bool IsPosition() const { return type <= PixelsPerInch; }
    bool IsProperty() const { return type >= Text && type <= Value; }
    // The entry's name in the store: "control.Property", or the name given.
    QString Key() const;
    // The Qt property a control row reads and writes.
    const char* QtProperty() const;
};
