#include "DesktopServices.h"
#include "FormKit.h"
#include "PageChecks.h"
#include "TFilenameEdit.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"
#include "uMain.h"
#include "uPageDV.h"
#include "TDirectoryEdit.h"
#include "DVCommand.h"
#include "FieldPath.h"
#include "JobScript.h"
#include "Messages.h"
#include "StrToolz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace form;
using Kind = TFilenameEdit::DialogKind;

TPageDV::TPageDV(TfrmMain& window, const EncoderPageRow& row, QWidget* pages) : TEncoderPage(window, row)
{
    CreateForm(pages);
    Connect();
}

QList<QLineEdit*> TPageDV::StartupFields() const { return {edInputDV, edOutputBL, edOutputEL}; }

void TPageDV::CreateForm(QWidget* pages)
{
    btnEncodeDV = Button(nullptr, "btnEncodeDV", QStringLiteral("Encode Dolby Vision"));
    QVBoxLayout* v = NewSheet(pages, "tsDV", btnEncodeDV);
    tsDV = sheet_;
    QWidget* p = v->parentWidget();

    edPythonDV = FileEdit(p, "edPythonDV", Kind::Open, desktop::ExecutableFilter(), QStringLiteral("Python executable"));
    edScriptDV = FileEdit(p, "edScriptDV", Kind::Open, QStringLiteral("Python script (*.py)|*.py"),
                          QStringLiteral("Python script"));
    edDEE = FileEdit(p, "edDEE", Kind::Open, desktop::ExecutableFilter(), QStringLiteral("Dolby Encoder Engine"));
    edDEELicense = FileEdit(p, "edDEELicense", Kind::Open, QStringLiteral("License files (*.lic)|*.lic"),
                            QStringLiteral("Dolby Encoder License"));
    edFFMpegDV = FileEdit(p, "edFFMpegDV", Kind::Open, desktop::ExecutableFilter(), QStringLiteral("ffmpeg executable"));
    edInputDV = FileEdit(p, "edInputDV", Kind::Open, {}, QStringLiteral("Input file"));
    btnInfoDV = InfoButton(p, "btnInfoDV");
    edMetadataDV = FileEdit(p, "edMetadataDV", Kind::Open, QStringLiteral("XML files (*.xml)|*.xml"),
                            QStringLiteral("XML metadata"));
    edOutputBL = FileEdit(p, "edOutputBL", Kind::Save, kOutput265Filter, QStringLiteral("Output file"),
                          QStringLiteral("265"), 1);
    edOutputEL = FileEdit(p, "edOutputEL", Kind::Save, kOutput265Filter, QStringLiteral("Output file"),
                          QStringLiteral("265"), 1);
    edTempDV = new TDirectoryEdit(p);
    edTempDV->setObjectName(QStringLiteral("edTempDV"));
    edTempDV->setDialogTitle(QStringLiteral("Temp folder"));
    cmbFramerateDV = Combo(p, "cmbFramerateDV", DVFrameRateItems(), DVDefaultFrameRate());
    btnAutoDetectDV = Button(p, "btnAutoDetectDV", QStringLiteral("Auto-detect"),
                             QStringLiteral("Autodetects framerate"));
    edFramesFrom = Spin(p, "edFramesFrom", 0, 999999, 1, 6, 0);
    edFramesTo = Spin(p, "edFramesTo", 1, 999999, 1, 6, 75000);
    chb2passDV = Check(p, "chb2passDV", QStringLiteral("2-pass"), true);
    chbPauseDV = Check(p, "chbPauseDV", QStringLiteral("Pause at the end"), true,
                       QStringLiteral("Only works if you have specified Python executable"));
    chbGuardDV = Check(p, "chbGuardDV", QStringLiteral("Check against Blu-ray rules"), true,
                       QStringLiteral("Off: only what would break the stream is checked at Encode"));
    mParamsDV = Memo(p, "mParamsDV");
    btnResetParamsDV = ResetButton(p, "btnResetParamsDV", QStringLiteral("Reset DV parameters to default"));
    btnEditParamsDV = EditButton(p, "btnEditParamsDV");

    auto* files = Grid(true);
    FileRow(files, 0, QStringLiteral("Python executable"), edPythonDV);
    FileRow(files, 1, QStringLiteral("Python script"), edScriptDV);
    FileRow(files, 2, QStringLiteral("Dolby Encoder Engine"), edDEE);
    FileRow(files, 3, QStringLiteral("Dolby Encoder License"), edDEELicense);
    FileRow(files, 4, QStringLiteral("ffmpeg executable"), edFFMpegDV);
    FileRow(files, 5, QStringLiteral("Input file"), edInputDV, btnInfoDV);
    FileRow(files, 6, QStringLiteral("XML metadata"), edMetadataDV);
    FileRow(files, 7, QStringLiteral("Output base layer"), edOutputBL);
    FileRow(files, 8, QStringLiteral("Output enhanced layer"), edOutputEL);
    FileRow(files, 9, QStringLiteral("Temp folder"), edTempDV);
    v->addLayout(files);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(12);
    auto* a = Grid();
    LabelledRow(a, 0, QStringLiteral("Frame rate"), cmbFramerateDV);
    a->addWidget(btnAutoDetectDV, 0, 2);
    LabelledRow(a, 1, QStringLiteral("Frames (from - to)"), edFramesFrom);
    a->addWidget(edFramesTo, 1, 2);
    a->addWidget(chb2passDV, 2, 1);
    a->addWidget(chbPauseDV, 2, 2);
    a->addWidget(chbGuardDV, 3, 0, 1, 3);
    a->setRowStretch(4, 1);
    for (QWidget* w : {static_cast<QWidget*>(edFramesFrom), static_cast<QWidget*>(edFramesTo)})
        w->setFixedWidth(72);
    columns->addLayout(a);
    columns->addLayout(MemoBlock(p, QStringLiteral("Other DV parameters"), mParamsDV,
                                 btnResetParamsDV, btnEditParamsDV),
                       1);
    v->addLayout(columns, 1);
    rewritten_ = {btnEditParamsDV};
    giveWay_ = {chbGuardDV};
}

void TPageDV::Connect()
{
    connect(btnInfoDV, &QPushButton::clicked, this, &TPageDV::btnInfoDVClick);
    connect(btnEditParamsDV, &QPushButton::clicked, this, &TPageDV::btnEditParamsDVClick);
    connect(btnResetParamsDV, &QPushButton::clicked, this, &TPageDV::btnResetParamsDVClick);
    SuggestOutput(edInputDV, edOutputBL, [] { return QStringLiteral("_BL.hevc"); });
    SuggestOutput(edInputDV, edOutputEL, [] { return QStringLiteral("_EL.hevc"); });
    connect(btnAutoDetectDV, &QPushButton::clicked, this, &TPageDV::btnAutoDetectDVClick);
    connect(btnEncodeDV, &QPushButton::clicked, this, &TPageDV::btnEncodeDVClick);
    connect(edTempDV, &QLineEdit::textChanged, this, &TPageDV::edTempDVChange);
}

void TPageDV::btnAutoDetectDVClick()
{
    // The page has no duration field: the frame count sets the range's last frame
    // (counted from 0) instead, within the end field's limits.
    QString input;
    if (!AutoDetectInput(edInputDV, &input))
        return;
    const TProbeResult probe = ProbeInput(input);
    SelectDetectedFrameRate(cmbFramerateDV, TFrameRateList::DV, probe.frameRate);
    if (probe.frameCount > 0)
        edFramesTo->setValue(int(qMin<qint64>(probe.frameCount - 1, edFramesTo->maximum())));
}

void TPageDV::edTempDVChange()
{
    if (edTempDV->text().contains(QLatin1Char('"')))
        edTempDV->setText(QString(edTempDV->text()).remove(QLatin1Char('"')));
}

void TPageDV::btnEncodeDVClick()
{
    const ComposedJob job = GuardedJob();
    // The fields as the job read them; a job only looked at leaves them as they are.
    edPythonDV->setText(TrimBlanks(edPythonDV->text()));
    if (!job.folderToMake.isEmpty())
        edTempDV->setText(ExcludeTrailingDelimiter(edTempDV->text()));
    DeliverPageJob(job, JobDelivery::Launch);
}

void TPageDV::btnInfoDVClick() { ShowInputInfo(edInputDV); }
void TPageDV::btnEditParamsDVClick() { ToggleParamsEdit(mParamsDV, btnEditParamsDV); }
void TPageDV::btnResetParamsDVClick() { window_.ResetParams(btnResetParamsDV); }

ComposedJob TPageDV::ComposeJob(bool askOverwrite)
{
    ComposedJob job;
    const bool python = !TrimBlanks(edPythonDV->text()).isEmpty();
    DVOptions o;
    if (python && !RequireField(job, edPythonDV, QStringLiteral("Python"), &o.pythonPath))
        return job;
    if (!RequireField(job, edScriptDV, QStringLiteral("Python script"), &o.scriptPath) ||
        !RequireField(job, edDEE, QStringLiteral("Dolby Encoder Engine"), &o.deePath) ||
        !RequireField(job, edDEELicense, QStringLiteral("Dolby Encoder License"), &o.licensePath) ||
        !RequireField(job, edFFMpegDV, QStringLiteral("FFMpeg"), &o.ffmpegPath) ||
        !RequireField(job, edInputDV, QStringLiteral("Input file"), &o.inputPath) ||
        !RequireField(job, edMetadataDV, QStringLiteral("XML data"), &o.metadataPath))
        return job;
    const FieldPath temp = DecideFieldPath(edTempDV->text());
    if (!temp.refusal.isEmpty() || temp.path.isEmpty()) {
        job.refusal = temp.path.isEmpty() && temp.refusal.isEmpty() ? QStringLiteral("Output temp folder not specified.")
                                                                    : temp.refusal;
        job.focus = edTempDV;
        return job;
    }
    const QString folder = ExcludeTrailingDelimiter(temp.path);
    // Made by a job that runs once this check has passed, whatever the outputs' checks say.
    job.folderToMake = folder;
    const QStringList inputs{o.inputPath, o.metadataPath};
    if (!CheckOutputField(job, askOverwrite, edOutputBL, &o.baseLayerPath, inputs,
                          QStringLiteral("Output base layer file not specified."),
                          QStringLiteral("Output base layer file already exists. Overwrite?")) ||
        !CheckOutputField(job, askOverwrite, edOutputEL, &o.enhancementLayerPath, inputs,
                          QStringLiteral("Output extended layer file not specified."),
                          QStringLiteral("Output extended layer file already exists. Overwrite?")))
        return job;

    o.frameRateIndex = cmbFramerateDV->currentIndex();
    o.twoPass = chb2passDV->isChecked();
    o.framesFrom = edFramesFrom->text();
    o.framesTo = edFramesTo->text();
    o.params = mParamsDV->toPlainText();
    o.tempFolder = folder;

    // The script stays in the temp folder under one name, for the user to rerun.
    job.script.scriptPath = IncludeTrailingDelimiter(folder) + QStringLiteral("encode_DV") + ScriptExtension();
    // Without Python the script runs outside this console ("start" gives it a window of
    // its own), so a pause would hold nothing worth reading.
    job.script.pause = python && chbPauseDV->isChecked();
    job.script.selfDelete = false;
    job.script.workingFolder = folder;
    job.commands = DVCommandLines(o, BuildDialect());
    return job;
}

QLineEdit* TPageDV::GuardInput() const { return edInputDV; }

TGuardDV TPageDV::GuardOptions() const
{
    TGuardDV o;
    o.frameRateIndex = cmbFramerateDV->currentIndex();
    o.framesFrom = edFramesFrom->value();
    o.framesTo = edFramesTo->value();
    return o;
}

TGuardReport TPageDV::CheckGuard(const TSourceFacts& source) const
{
    return CheckDV(GuardOptions(), source, chbGuardDV->isChecked());
}
