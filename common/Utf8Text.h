#pragma once
#include <QByteArray>
#include <QString>

// Names that reach a tool must arrive byte for byte; a name whose bytes are not
// UTF-8 would be decoded with replacement characters and reach it mangled.
bool IsValidUtf8(const QByteArray& bytes);
// The bytes as text with every byte that is not part of a valid UTF-8 sequence
// written as \xNN, so a message can name the file without mangling it.
QString EscapeInvalidUtf8(const QByteArray& bytes);
// "The name is not valid UTF-8: <escaped name>", the one refusal for such a name.
QString NotUtf8Message(const QByteArray& bytes);
