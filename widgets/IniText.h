#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// The settings file as lines of bytes, in the INI dialect QSettings reads: the
// store is read and merged line by line so that entries this program does not
// change (other sections, lines it cannot parse) come through byte for byte.

// A top-level key as the file spells it.
QByteArray IniKey(const QString& key);
// A text value as the file spells it, read back unchanged by QSettings.
QByteArray IniValue(const QString& value);
// The raw value bytes (trimmed) of each top-level entry, by the key as spelled; of
// a key given twice, the last.
QHash<QByteArray, QByteArray> IniEntries(const QByteArray& file);
// The file with each given top-level entry set: lines of a key already there are
// replaced in place, the others are added to the top-level section. Every other
// line stays as it was.
QByteArray MergeIniEntries(const QByteArray& file, const QList<QPair<QString, QString>>& entries);
// The file with every entry of `group` ("Section/sub", as QSettings names it)
// removed and the given entries (keys within the group) written at the end of the
// group's section, which is added when missing. Every other line stays as it was.
QByteArray ReplaceIniGroup(const QByteArray& file, const QString& group,
                           const QList<QPair<QString, QString>>& entries);
