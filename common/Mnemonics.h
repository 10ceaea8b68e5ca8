#pragma once
// Alt-letter shortcuts for the captions of one page: one letter or digit each, no
// two alike (letter case aside).
#include <QList>
#include <QString>
#include <QStringList>

// For each caption the index of its shortcut character, or -1 where none is left.
// As many captions as possible get one; captions with fewer characters to choose
// from choose first, each preferring a word's first character; `taken` holds
// characters already used. Captions from `optionalFrom` on are served only after
// all the others, so they are the ones left without when characters run out.
QList<int> MnemonicPositions(const QStringList& captions, const QString& taken = {}, int optionalFrom = -1);

// The caption with an '&' before the character at `position` and its own '&'s
// doubled, as a label or button shows it; unmarked for -1.
QString WithMnemonic(const QString& caption, int position);

// The character an '&' marks in a shown caption, lower-cased; a null character for none.
QChar MnemonicOf(const QString& shownCaption);
