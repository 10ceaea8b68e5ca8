// The shell of the form: the page control holding every page and the Close
// button. Each page builds its own controls.
#include "EncoderPage.h"
#include "FormKit.h"
#include "PageRegistry.h"
#include "uMain.h"
#include "uPageInfo.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace form;

void TfrmMain::CreateForm()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Corvane"));

    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    for (const EncoderPageRow& row : EncoderPageRows()) {
        encoderPages_.push_back(row.make(*this, row, pcPages));
        pcPages->addTab(encoderPages_.back()->Sheet(), QString::fromLatin1(row.caption));
    }
    pageInfo_ = new TPageInfo(pcPages);
    pcPages->addTab(pageInfo_->tsInfo, QStringLiteral("Info"));
    pcPages->setTabVisible(pcPages->indexOf(pageInfo_->tsInfo), false);
    pcPages->setCurrentIndex(0);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(pcPages);

    btnCancel = Button(this, "btnCancel", QStringLiteral("&Close"));
    btnCancel->raise();
    btnQueue = Button(this, "btnQueue", QStringLiteral("Queue…"));
    // Narrower than a plain button, so the strip still holds the presets; fixed
    // now, since the strip keeps its room from this width.
    btnQueue->setFixedWidth(btnQueue->fontMetrics().horizontalAdvance(btnQueue->text()) + 18);
    btnQueue->setToolTip(QStringLiteral("The job queue (Ctrl+Q): jobs added with Shift+click on an encode button, run one after another"));
    CreatePresetControls();
    EqualiseLabelColumns(this);
    // The Close button stands on every encoder page, so its letter is taken on each;
    // captions the program rewrites keep no mark.
    QList<QAbstractButton*> rewritten, presetButtons;
    for (const TEncoderPage* page : encoderPages_) {
        rewritten += page->RewrittenCaptions();
        presetButtons << page->btnSavePreset << page->btnDeletePreset;
        presetButtons += page->GiveWayCaptions();
    }
    for (const TEncoderPage* page : encoderPages_) {
        SetVisualTabOrder(page->Sheet());
        AssignMnemonics(page->Sheet(), QStringLiteral("c"), rewritten, presetButtons);
    }
}
