#pragma once
#include <QPlainTextDocumentLayout>

class QPlainTextEdit;

// Lines that wrap only at blanks. Qt's line breaking also breaks after a hyphen,
// which splits an option such as --no-b-pyramid across lines; a line that Qt broke
// inside a word is laid out again to end after its last blank. A word wider than
// the whole line keeps Qt's break. Only the display changes: the text stays as typed.
class TBlankWrapLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit TBlankWrapLayout(QTextDocument* document);
    QRectF blockBoundingRect(const QTextBlock& block) const override;
};

// Gives the memo an empty document laid out by TBlankWrapLayout; call it before
// any text is set.
void WrapAtBlanksOnly(QPlainTextEdit* memo);
