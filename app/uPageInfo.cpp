// The Info page: MediaInfo's report on the file of an "i" button, and what the
// pages' auto-detect share.
#include "FieldPath.h"
#include "FormKit.h"
#include "FrameRateDetect.h"
#include "MediaProbe.h"
#include "MediaRead.h"
#include "Messages.h"
#include "TFilenameEdit.h"
#include "TMaskEdit.h"
#include "TTabSheet.h"
#include "VideoFields.h"
#include "uMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace form;

namespace {

// The wait cursor while a library request runs (at most the read's time limit).
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

} // namespace

QWidget* TfrmMain::CreatePageInfo()
{
    tsInfo = new TTabSheet(pcPages);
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
    return tsInfo;
}

void TfrmMain::ConnectInfo()
{
    connect(btnInfo264, &QPushButton::clicked, this, &TfrmMain::btnInfo264Click);
    connect(btnInfo265, &QPushButton::clicked, this, &TfrmMain::btnInfo265Click);
    connect(btnInfoDV, &QPushButton::clicked, this, &TfrmMain::btnInfoDVClick);
    connect(btnAudInfo, &QPushButton::clicked, this, &TfrmMain::btnAudInfoClick);
}

void TfrmMain::btnInfo264Click() { ShowMediaInfo(FieldFile(edInput264)); }
void TfrmMain::btnInfo265Click() { ShowMediaInfo(FieldFile(edInput265)); }
void TfrmMain::btnInfoDVClick() { ShowMediaInfo(FieldFile(edInputDV)); }
void TfrmMain::btnAudInfoClick() { ShowMediaInfo(FieldFile(edAudInput)); }

QString TfrmMain::FieldFile(const QLineEdit* field)
{
    const FieldPath decided = DecideFieldPath(field->text());
    if (!decided.refusal.isEmpty())
        Messages().Warning(decided.refusal);
    return !decided.path.isEmpty() && QFileInfo(decided.path).isFile() ? decided.path : QString();
}

void TfrmMain::ShowMediaInfo(const QString& path)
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
        QFont mono = FixedPitchFont();
        mono.setPixelSize(QFontInfo(font()).pixelSize());
        mInfo->setFont(mono);
    }
    mInfo->setPlainText(read.report);
    pcPages->setTabVisible(pcPages->indexOf(tsInfo), true);
    pcPages->setCurrentWidget(tsInfo);
}

TProbeResult TfrmMain::ProbeInput(const QString& path)
{
    TWaitCursor wait;
    return ProbeMedia(path);
}

std::optional<QStringList> TfrmMain::ReadInputVideoFields(const QString& path, const QStringList& names,
                                                         bool* reported)
{
    TWaitCursor wait;
    return ReadVideoFields(path, names, reported);
}

void TfrmMain::SelectDetectedFrameRate(QComboBox* list, TFrameRateList table, long double rate)
{
    list->setCurrentIndex(DetectedFrameRateIndex(table, rate, list->currentIndex()));
}

void TfrmMain::ShowDetectedDuration(TMaskEdit* duration, const TProbeResult& probe)
{
    const QString text = ProbeDurationText(probe);
    if (!text.isEmpty())
        duration->setText(text);
}
