#include "EncoderPage.h"

#include "FieldPath.h"
#include "FormKit.h"
#include "GuardDialog.h"
#include "MediaRead.h"
#include "Messages.h"
#include "PageRegistry.h"
#include "SizeEstimate.h"
#include "SourceRead.h"
#include "StrToolz.h"
#include "SuggestedOutput.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"
#include "TrimBlanks.h"
#include "VideoFields.h"
#include "uMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The existing file a field names, decided as the encode checks decide it; empty
// for none. A name no file can have is refused with a message.
QString FieldFile(const QLineEdit* field)
{
    const FieldPath decided = DecideFieldPath(field->text());
    if (!decided.refusal.isEmpty())
        Messages().Warning(decided.refusal);
    return !decided.path.isEmpty() && QFileInfo(decided.path).isFile() ? decided.path : QString();
}

} // namespace

TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }

TEncoderPage::TEncoderPage(TfrmMain& window, const EncoderPageRow& row)
    : QObject(&window), window_(window), row_(row)
{
}

ComposedJob TEncoderPage::Job(bool askOverwrite)
{
    ComposedJob job = ComposeJob(askOverwrite);
    job.script.prefix = QString::fromLatin1(row_.scriptPrefix);
    const QList<QLineEdit*> fields = StartupFields();
    job.page = QString::fromLatin1(row_.keyword);
    job.input = DecideFieldPath(fields.value(0)->text()).path;
    job.output = DecideFieldPath(fields.value(1)->text()).path;
    return job;
}

ComposedJob TEncoderPage::GuardedJob()
{
    ComposedJob checked = Job(false);
    if (checked.stopped())
        return checked;
    const bool go = ConfirmGuard(
        &window_, [this] { return Guard(); }, [this](const TGuardFix& fix) { ApplyGuardFix(&window_, fix); });
    if (go)
        return Job(true);
    ComposedJob cancelled;
    cancelled.declined = true;
    return cancelled;
}

TGuardReport TEncoderPage::Guard()
{
    const QString path = DecideFieldPath(GuardInput()->text()).path;
    const QFileInfo file(path);
    if (path.isEmpty() || path != lastRead_.path || file.size() != lastRead_.size ||
        file.lastModified() != lastRead_.modified) {
        TWaitCursor wait;
        lastRead_ = {path, file.size(), file.lastModified(), ReadSourceFacts(path)};
    }
    return CheckGuard(lastRead_.facts);
}

QString TEncoderPage::CheckStreamLine(const QString& outputPath, const QString& disc)
{
    return QuotePath(QCoreApplication::applicationFilePath()) + QStringLiteral(" check ") + QuotePath(outputPath) +
           QStringLiteral(" --disc ") + disc;
}

QVBoxLayout* TEncoderPage::NewSheet(QWidget* pages, const char* name, QPushButton* encode)
{
    const form::EncoderPage made = form::NewEncoderPage(pages, name, encode);
    sheet_ = made.page;
    return made.layout;
}

bool TEncoderPage::AutoDetectInput(QLineEdit* input, QString* path)
{
    input->setText(TrimBlanks(input->text()));
    *path = FieldFile(input);
    return !path->isEmpty();
}

TProbeResult TEncoderPage::ProbeInput(const QString& path)
{
    TWaitCursor wait;
    return ProbeMedia(path);
}

std::optional<QStringList> TEncoderPage::ReadInputVideoFields(const QString& path, const QStringList& names,
                                                              bool* reported)
{
    TWaitCursor wait;
    return ReadVideoFields(path, names, reported);
}

void TEncoderPage::SelectDetectedFrameRate(QComboBox* list, TFrameRateList table, long double rate)
{
    list->setCurrentIndex(DetectedFrameRateIndex(table, rate, list->currentIndex()));
}

void TEncoderPage::ShowDetectedDuration(TMaskEdit* duration, const TProbeResult& probe)
{
    const QString text = ProbeDurationText(probe);
    if (!text.isEmpty())
        duration->setText(text);
}

void TEncoderPage::ShowSizeEstimate(const TMaskEdit* duration, const TSpinEdit* bitrate, QLabel* size)
{
    size->setText(EstimateSize(duration->text(), bitrate->value()));
}

void TEncoderPage::ToggleParamsEdit(QPlainTextEdit* memo, QPushButton* button)
{
    const bool edit = memo->isReadOnly();
    form::SetMemoEditable(memo, edit);
    button->setText(edit ? QStringLiteral("View") : QStringLiteral("Edit"));
}

void TEncoderPage::SuggestOutput(TFilenameEdit* input, TFilenameEdit* output, std::function<QString()> suffix)
{
    output->setStartFolderFallback(input);
    // Only a whole existing file counts, so typing a path suggests nothing halfway.
    connect(input, &QLineEdit::textChanged, this, [input, output, suffix] {
        const QString in = TrimBlanks(input->text());
        if (TrimBlanks(output->text()).isEmpty() && QFileInfo(in).isFile())
            output->setText(SuggestedOutput(in, suffix()));
    });
}

void TEncoderPage::ShowInputInfo(const QLineEdit* input)
{
    window_.ShowMediaInfo(FieldFile(input));
}
