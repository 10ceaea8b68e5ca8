#include "uPageInfo.h"

#include "EncoderPage.h"
#include "FormKit.h"
#include "MediaRead.h"
#include "TTabSheet.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TPageInfo::TPageInfo(QTabWidget* pages) : QObject(pages), pages_(pages)
{
    tsInfo = new TTabSheet(pages);
    tsInfo->setObjectName(QStringLiteral("tsInfo"));
    mInfo = new QPlainTextEdit(tsInfo);
    mInfo->setObjectName(QStringLiteral("mInfo"));
    mInfo->setReadOnly(true);
    mInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    mInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* v = new QVBoxLayout(tsInfo);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(mInfo);
}

void TPageInfo::ShowMediaInfo(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    TWaitCursor wait;
    const TMediaRead read = ReadMediaReport(path);
    // A failed report ends quietly (past the time limit the reader has said so);
    // what was shown stays shown.
    if (read.status != TMediaReadStatus::Done)
        return;
    // The fixed-pitch face is looked up for the first report, not while the page
    // is hidden.
    if (!mInfo->testAttribute(Qt::WA_SetFont)) {
        QFont mono = form::FixedPitchFont();
        mono.setPixelSize(QFontInfo(pages_->window()->font()).pixelSize());
        mInfo->setFont(mono);
    }
    mInfo->setPlainText(read.report);
    pages_->setTabVisible(pages_->indexOf(tsInfo), true);
    pages_->setCurrentWidget(tsInfo);
}
