// The job preview: F4, or "Show job script…" on an encode button, composes the
// page's job and shows the script its encode would write.
#include "EncoderPage.h"
#include "GuardDialog.h"
#include "JobPreviewDialog.h"
#include "JobScript.h"
#include "uMain.h"

#include <QAction>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

void TfrmMain::ConnectJobPreview()
{
    for (const TEncoderPage* p : encoderPages_) {
        QWidget* page = p->Sheet();
        QPushButton* encode = p->EncodeButton();
        auto* show = new QAction(QStringLiteral("Show job script…"), encode);
        connect(show, &QAction::triggered, this, [this, page] {
            pcPages->setCurrentWidget(page);
            ShowJobScript();
        });
        encode->addAction(show);
        encode->setContextMenuPolicy(Qt::ActionsContextMenu);
        encode->setToolTip(QStringLiteral("Checks the files, writes the job script and opens it in a "
                                          "terminal\nF4 or right-click: show the job script first"));
    }
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, &TfrmMain::ShowJobScript);
}

DeliveredJob TfrmMain::ShowJobScript()
{
    QWidget* page = pcPages->currentWidget();
    QPushButton* encode = EncodeButtonOf(page);
    if (!encode)
        return {};
    const DeliveredJob shown = DeliverPageJob(ComposeJob(page, false), JobDelivery::Show);
    if (!shown.delivered)
        return shown;
    auto* dialog = new JobPreviewDialog(this, QStringLiteral("Job script - ") + encode->text(),
                                        shown.lines.join(QLatin1Char('\n')),
                                        ReportLines(EncoderPageOf(page)->Guard()));
    dialog->open();
    return shown;
}
