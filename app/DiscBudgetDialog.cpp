#include "DiscBudgetDialog.h"

#include "DiscBudget.h"
#include "FormKit.h"
#include "NumToolz.h"
#include "SizeEstimate.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace form;

namespace {

const QString kSizeInMB = QStringLiteral("Size in MB");

QString Grouped(qint64 v)
{
    return GroupDigits(1, true, QStringLiteral(" "), v);
}

// The size label's text for a bitrate, or "under 2 mb" where the estimate shows none.
QString SizeText(const QString& duration, qint64 kbps)
{
    const QString size = EstimateSize(duration, static_cast<qint32>(qMin<qint64>(kbps, INT_MAX)));
    return size.isEmpty() ? QStringLiteral("under 2 mb") : size;
}

} // namespace

TDiscBudgetDialog::TDiscBudgetDialog(QWidget* parent, int minKbps, int maxKbps, const QString& duration,
                                     int firstAudioKbps)
    : QDialog(parent), minKbps_(minKbps), maxKbps_(maxKbps)
{
    setObjectName(QStringLiteral("dlgFitDisc"));
    setWindowTitle(QStringLiteral("Fit to disc"));

    cmbDisc = new QComboBox(this);
    cmbDisc->setObjectName(QStringLiteral("cmbDisc"));
    for (const DiscCapacity& d : KnownDiscs())
        cmbDisc->addItem(QStringLiteral("%1 (%2 bytes)").arg(QLatin1String(d.caption), Grouped(d.bytes)), d.bytes);
    cmbDisc->addItem(kSizeInMB, qint64(0));
    edDiscMB = Spin(this, "edDiscMB", 1, int(kMaxDiscBytes / kBytesPerMB), 1000, 10, 25025);
    edDiscMB->setEnabled(false);

    edReserve = new QDoubleSpinBox(this);
    edReserve->setObjectName(QStringLiteral("edReserve"));
    edReserve->setDecimals(2);
    edReserve->setRange(0, 99.99);
    edReserve->setValue(double(BudgetRequest().reserveHundredths) / kReserveScale);
    edReserve->setSuffix(QStringLiteral(" %"));
    edReserve->setToolTip(QStringLiteral("Room kept for everything that is not the main title: menus, extras, file system"));

    edDuration = Duration(this, "edDuration");
    edDuration->setText(duration);

    lstAudio = new QListWidget(this);
    lstAudio->setObjectName(QStringLiteral("lstAudio"));
    lstAudio->setToolTip(QStringLiteral("One audio track a row, its bitrate in kb/s; double-click to change it"));
    lstAudio->setFixedHeight(fontMetrics().height() * 5);
    if (firstAudioKbps > 0)
        AddAudioRow(QString::number(firstAudioKbps));
    btnAddAudio = Button(this, "btnAddAudio", QStringLiteral("Add"));
    btnRemoveAudio = Button(this, "btnRemoveAudio", QStringLiteral("Remove"));

    lbVideoBitrate = new QLabel(this);
    lbVideoBitrate->setObjectName(QStringLiteral("lbVideoBitrate"));
    lbVideoBitrate->setWordWrap(true);
    lbSizes = new QLabel(this);
    lbSizes->setObjectName(QStringLiteral("lbSizes"));
    lbSizes->setWordWrap(true);
    btnUseFit = Button(this, "btnUseFit", QStringLiteral("Use"));
    btnUseFit->setDefault(true);
    btnCancelFit = Button(this, "btnCancelFit", QStringLiteral("Cancel"));

    auto* disc = new QHBoxLayout;
    disc->addWidget(cmbDisc, 1);
    disc->addWidget(edDiscMB);
    auto* audioButtons = new QVBoxLayout;
    audioButtons->addWidget(btnAddAudio);
    audioButtons->addWidget(btnRemoveAudio);
    audioButtons->addStretch(1);
    auto* audio = new QHBoxLayout;
    audio->addWidget(lstAudio, 1);
    audio->addLayout(audioButtons);
    auto* fields = new QFormLayout;
    fields->addRow(Label(this, QStringLiteral("Disc"), cmbDisc), disc);
    fields->addRow(Label(this, QStringLiteral("Reserve"), edReserve), edReserve);
    fields->addRow(Label(this, QStringLiteral("Duration"), edDuration), edDuration);
    fields->addRow(Label(this, QStringLiteral("Audio (kb/s)"), lstAudio), audio);
    fields->addRow(Label(this, QStringLiteral("Video bitrate")), lbVideoBitrate);
    fields->addRow(Label(this, QStringLiteral("File sizes")), lbSizes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnUseFit);
    buttons->addWidget(btnCancelFit);
    auto* v = new QVBoxLayout(this);
    v->addLayout(fields);
    v->addLayout(buttons);

    connect(cmbDisc, &QComboBox::currentIndexChanged, this, [this] {
        edDiscMB->setEnabled(cmbDisc->currentData().toLongLong() == 0);
        Recalculate();
    });
    connect(edDiscMB, &TSpinEdit::changed, this, &TDiscBudgetDialog::Recalculate);
    connect(edReserve, &QDoubleSpinBox::valueChanged, this, &TDiscBudgetDialog::Recalculate);
    connect(edDuration, &TMaskEdit::changed, this, &TDiscBudgetDialog::Recalculate);
    connect(lstAudio, &QListWidget::itemChanged, this, &TDiscBudgetDialog::Recalculate);
    connect(btnAddAudio, &QPushButton::clicked, this, [this] {
        AddAudioRow(QStringLiteral("640"));
        lstAudio->setCurrentRow(lstAudio->count() - 1);
        lstAudio->editItem(lstAudio->currentItem());
        Recalculate();
    });
    connect(btnRemoveAudio, &QPushButton::clicked, this, [this] {
        delete lstAudio->takeItem(lstAudio->currentRow() >= 0 ? lstAudio->currentRow() : lstAudio->count() - 1);
        Recalculate();
    });
    connect(btnUseFit, &QPushButton::clicked, this, [this] {
        if (videoKbps_ < 0)
            return;
        emit use(videoKbps_);
        accept();
    });
    connect(btnCancelFit, &QPushButton::clicked, this, &QDialog::reject);
    Recalculate();
}

void TDiscBudgetDialog::AddAudioRow(const QString& kbps)
{
    auto* item = new QListWidgetItem(kbps, lstAudio);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
}

void TDiscBudgetDialog::Recalculate()
{
    videoKbps_ = -1;
    lbSizes->clear();
    BudgetRequest request;
    const qint64 known = cmbDisc->currentData().toLongLong();
    request.discBytes = known > 0 ? known : qint64(edDiscMB->value()) * kBytesPerMB;
    request.reserveHundredths = qRound(edReserve->value() * kReserveScale);
    request.maxKbps = maxKbps_;
    const QString duration = edDuration->text();
    request.seconds = DurationSeconds(duration);
    qint64 audioKbps = 0;
    for (int i = 0; i < lstAudio->count(); ++i) {
        bool ok = false;
        const qint64 kbps = lstAudio->item(i)->text().trimmed().toLongLong(&ok);
        if (!ok || kbps < 0) {
            lbVideoBitrate->setText(QStringLiteral("Audio row %1 is not a bitrate in kb/s.").arg(i + 1));
            btnUseFit->setEnabled(false);
            return;
        }
        request.audioKbps << kbps;
        audioKbps += kbps;
    }
    if (request.seconds < 0) {
        lbVideoBitrate->setText(QStringLiteral("The duration is not a time of the form HH:MM:SS."));
        btnUseFit->setEnabled(false);
        return;
    }
    const BudgetResult r = VideoBudget(request);
    if (!r.ok) {
        lbVideoBitrate->setText(r.message);
        btnUseFit->setEnabled(false);
        return;
    }
    QString text = Grouped(r.videoKbps) + QStringLiteral(" kb/s");
    if (r.capped)
        text += QStringLiteral(" (the page's maximum bitrate; the disc would take more)");
    if (r.videoKbps < minKbps_)
        text += QStringLiteral(" (below the page's minimum of %1 kb/s)").arg(minKbps_);
    lbVideoBitrate->setText(text);
    lbSizes->setText(QStringLiteral("video %1, audio %2, together %3")
                         .arg(SizeText(duration, r.videoKbps), SizeText(duration, audioKbps),
                              SizeText(duration, r.videoKbps + audioKbps)));
    if (r.videoKbps >= minKbps_)
        videoKbps_ = int(r.videoKbps);
    btnUseFit->setEnabled(videoKbps_ >= 0);
}

void OpenFitToDisc(TSpinEdit* bitrate, const TSpinEdit* maxBitrate, const TMaskEdit* duration,
                   const QComboBox* audioBitrate)
{
    const int firstAudio = audioBitrate && audioBitrate->currentIndex() > 0 ? audioBitrate->currentText().toInt() : 0;
    auto* dialog = new TDiscBudgetDialog(bitrate->window(), bitrate->minimum(), maxBitrate->value(),
                                         duration->text(), firstAudio);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &TDiscBudgetDialog::use, bitrate, [bitrate](int kbps) {
        bitrate->setText(QString::number(kbps));
    });
    dialog->open();
}
