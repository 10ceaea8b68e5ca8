#include "BlankWrap.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

// The last blank in [start, end), or -1.
int LastBlank(const QString& text, int start, int end)
{
    for (int i = end - 1; i >= start; --i)
        if (text[i].isSpace())
            return i;
    return -1;
}

// Where the line breaks inside a word although a blank earlier on it could end it.
bool NeedsBlankBreak(const QString& text, int start, int end)
{
    return end < text.size() && !text[end - 1].isSpace() && LastBlank(text, start, end) >= 0;
}

bool BreaksInsideAWord(const QTextLayout& layout, const QString& text)
{
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (NeedsBlankBreak(text, line.textStart(), line.textStart() + line.textLength()))
            return true;
    }
    return false;
}

// The block's lines again at the width and margin the base layout used, each one
// that would end inside a word cut back to end after its last blank.
void LayOutAtBlanks(QTextLayout* layout, const QString& text)
{
    const qreal x = layout->lineAt(0).x();
    const qreal width = layout->lineAt(0).width();
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        const int start = line.textStart();
        if (NeedsBlankBreak(text, start, start + line.textLength()))
            line.setNumColumns(LastBlank(text, start, start + line.textLength()) + 1 - start, width);
        line.setPosition(QPointF(x, y));
        y += line.height();
        if (line.leading() < 0)
            y += std::ceil(line.leading());
    }
    layout->endLayout();
}

} // namespace

TBlankWrapLayout::TBlankWrapLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

QRectF TBlankWrapLayout::blockBoundingRect(const QTextBlock& block) const
{
    // The base lays the block out when it has no lines yet; every view asks for
    // the block's rectangle before it uses the lines.
    const QRectF base = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout* layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || !block.isVisible() || !BreaksInsideAWord(*layout, block.text()))
        return base;
    LayOutAtBlanks(layout, block.text());
    QTextBlock(block).setLineCount(layout->lineCount());
    // Measured as the base measures a block.
    const qreal margin = document()->documentMargin();
    QRectF r(QPointF(0, 0), layout->boundingRect().bottomRight());
    r.adjust(0, 0, margin, block.next().isValid() ? 0 : margin);
    return r;
}

void WrapAtBlanksOnly(QPlainTextEdit* memo)
{
    auto* document = new QTextDocument(memo);
    auto* layout = new TBlankWrapLayout(document);
    document->setDocumentLayout(layout);
    // The memo lays its new document out at the viewport's width; unshown, that is a
    // few pixels, and wrapping a long text that narrow takes minutes. At width 0 it
    // stays unwrapped, as the memo's own document does, until the memo is sized.
    memo->viewport()->resize(0, memo->viewport()->height());
    memo->setDocument(document);
}
