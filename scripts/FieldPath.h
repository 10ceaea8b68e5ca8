#pragma once
#include <QByteArray>
#include <QString>

// A field's text decided once as the path that every check, the overwrite
// question, a deletion and the command line use alike.
struct FieldPath {
    QString path;    // trimmed and absolute; empty when the trimmed text is empty or refused
    QString refusal; // why the text cannot name a file, for a message
};

// Trims every leading and trailing U+0000..U+0020; refuses a NUL inside and text
// that has no UTF-8 form; makes a relative path absolute against the current
// folder, so a name starting with "-" can never pass for an option.
FieldPath DecideFieldPath(const QString& text);
// The same for a name known by its bytes (the environment, a drop), where a name
// that is not UTF-8 shows itself before decoding would hide it.
FieldPath DecidePathBytes(const QByteArray& bytes);
