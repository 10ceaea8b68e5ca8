#include "DesktopServices.h"
#include "FieldPath.h"
#include "FormKit.h"
#include "PageChecks.h"
#include "TFilenameEdit.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"
#include "uPageAudio.h"
#include "AudioCommand.h"
#include "JobScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace form;
using Kind = TFilenameEdit::DialogKind;

TPageAudio::TPageAudio(TfrmMain& window, const EncoderPageRow& row, QWidget* pages) : TEncoderPage(window, row)
{
    CreateForm(pages);
    Connect();
}

QList<QLineEdit*> TPageAudio::StartupFields() const { return {edAudInput, edAudOutput}; }

void TPageAudio::CreateForm(QWidget* pages)
{
    btnAudioEncode = Button(nullptr, "btnAudioEncode", QStringLiteral("Encode with Eac3To"));
    QVBoxLayout* v = NewSheet(pages, "tsAudio", btnAudioEncode);
    tsAudio = sheet_;
    QWidget* p = v->parentWidget();

    rbAudEac3To = new QRadioButton(QStringLiteral("Eac3to executable"), p);
    rbAudEac3To->setObjectName(QStringLiteral("rbAudEac3To"));
    rbAudEac3To->setChecked(true);
    rbAudFFMpeg = new QRadioButton(QStringLiteral("FFMpeg executable"), p);
    rbAudFFMpeg->setObjectName(QStringLiteral("rbAudFFMpeg"));
    edAudEac3To = FileEdit(p, "edAudEac3To", Kind::Open, desktop::ExecutableFilter(), QStringLiteral("Eac3to executable"));
    edAudFFMpeg = FileEdit(p, "edAudFFMpeg", Kind::Open, desktop::ExecutableFilter(), QStringLiteral("FFMpeg executable"));
    edAudFFMpeg->setEnabled(false);
    edAudInput = FileEdit(p, "edAudInput", Kind::Open, {}, QStringLiteral("Input file"));
    btnAudInfo = InfoButton(p, "btnAudInfo");
    edAudOutput = FileEdit(p, "edAudOutput", Kind::Save, QStringLiteral("AC3 files (*.ac3)|*.ac3|DTS files (*.dts)|*.dts|WAV files (*.wav)|*.wav"),
                           QStringLiteral("Output file"), QStringLiteral("ac3"));
    cmbAudFrameRate = Combo(p, "cmbAudFrameRate", AudioFrameRateItems(), 0);
    cmbAudBitrate = Combo(p, "cmbAudBitrate", AudioBitrateItems(), 0);
    cmbAudSpeed = Combo(p, "cmbAudSpeed", AudioSpeedItems(), 0,
                        QStringLiteral("slowdown: convert 25.000 and 24.000 content to 23.976 fps,\n"
                                       "speedup: convert 23.976 and 24.000 content to 25.000 fps"));
    cmbAudResample = Combo(p, "cmbAudResample", AudioResampleItems(), 0);
    chbAudDown6 = Check(p, "chbAudDown6", QStringLiteral("Downmix to 6 channels"), false);
    chbAudDown2 = Check(p, "chbAudDown2", QStringLiteral("Downmix to stereo"), false);
    chbAudDown16 = Check(p, "chbAudDown16", QStringLiteral("Downmix to 16 bit"), false);
    chbAudCore = Check(p, "chbAudCore", QStringLiteral("Extract core"), false,
                       QStringLiteral("extract the DTS core of a DTS-HD track"));
    edAudAdditional = new QLineEdit(p);
    edAudAdditional->setObjectName(QStringLiteral("edAudAdditional"));
    chbAudPause = Check(p, "chbAudPause", QStringLiteral("Pause at the end"), true);
    chbGuardAudio = Check(p, "chbGuardAudio", QStringLiteral("Check against Blu-ray rules"), true,
                          QStringLiteral("Off: only what would break the stream is checked at Encode"));
    chbCheckStreamAudio = Check(p, "chbCheckStreamAudio", QStringLiteral("Check the stream when done"), false);

    auto* g = Grid(true);
    g->setVerticalSpacing(6);
    g->addWidget(rbAudEac3To, 0, 0);
    g->addWidget(edAudEac3To, 0, 1);
    g->addWidget(rbAudFFMpeg, 1, 0);
    g->addWidget(edAudFFMpeg, 1, 1);
    FileRow(g, 2, QStringLiteral("Input file"), edAudInput, btnAudInfo);
    FileRow(g, 3, QStringLiteral("Output file"), edAudOutput);

    auto* lists = new QHBoxLayout;
    lists->setSpacing(6);
    const std::pair<QString, QComboBox*> labelled[] = {
        {QStringLiteral("Frame rate"), cmbAudFrameRate},
        {QStringLiteral("Bitrate"), cmbAudBitrate},
        {QStringLiteral("Change speed"), cmbAudSpeed},
        {QStringLiteral("Resample"), cmbAudResample}};
    for (const auto& [label, combo] : labelled) {
        lists->addWidget(Label(p, label, combo));
        lists->addWidget(combo, 1);
    }
    g->addLayout(lists, 4, 0, 1, 2);

    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {chbAudDown6, chbAudDown2, chbAudDown16, chbAudCore})
        checks->addWidget(c);
    checks->addStretch();
    g->addLayout(checks, 5, 0, 1, 2);
    LabelledRow(g, 6, QStringLiteral("Additional parameters"), edAudAdditional);
    auto* ends = new QHBoxLayout;
    for (QCheckBox* c : {chbAudPause, chbGuardAudio, chbCheckStreamAudio})
        ends->addWidget(c);
    ends->addStretch();
    g->addLayout(ends, 7, 0, 1, 2);
    v->addLayout(g);
    v->addStretch(1);
    rewritten_ = {btnAudioEncode};
    giveWay_ = {chbGuardAudio, chbCheckStreamAudio};
}

void TPageAudio::Connect()
{
    connect(btnAudInfo, &QPushButton::clicked, this, &TPageAudio::btnAudInfoClick);
    // The DTS core when it is to be extracted, else the page's own AC3.
    SuggestOutput(edAudInput, edAudOutput,
                  [this] { return chbAudCore->isChecked() ? QStringLiteral(".dts") : QStringLiteral(".ac3"); });
    // toggled rather than clicked: a restored or programmatic choice counts too.
    connect(rbAudEac3To, &QRadioButton::toggled, this, &TPageAudio::rbAudioEncoderClick);
    connect(rbAudFFMpeg, &QRadioButton::toggled, this, &TPageAudio::rbAudioEncoderClick);
    connect(btnAudioEncode, &QPushButton::clicked, this, &TPageAudio::btnAudioEncodeClick);
}

void TPageAudio::rbAudioEncoderClick()
{
    const bool eac3to = rbAudEac3To->isChecked();
    edAudEac3To->setEnabled(eac3to);
    edAudFFMpeg->setEnabled(rbAudFFMpeg->isChecked());
    btnAudioEncode->setText(QStringLiteral("Encode with ") +
                            (eac3to ? QStringLiteral("Eac3To") : QStringLiteral("FFMpeg")));
    chbAudDown16->setEnabled(eac3to);
}

void TPageAudio::btnAudioEncodeClick()
{
    DeliverPageJob(GuardedJob(), JobDelivery::Launch);
}

void TPageAudio::btnAudInfoClick() { ShowInputInfo(edAudInput); }

ComposedJob TPageAudio::ComposeJob(bool askOverwrite)
{
    ComposedJob job;
    const bool eac3to = rbAudEac3To->isChecked();
    AudioOptions o;
    if (eac3to && !RequireField(job, edAudEac3To, QStringLiteral("Eac3to encoder"), &o.eac3toPath))
        return job;
    if (rbAudFFMpeg->isChecked() && !RequireField(job, edAudFFMpeg, QStringLiteral("FFMpeg encoder"), &o.ffmpegPath))
        return job;
    if (!RequireField(job, edAudInput, QStringLiteral("Input file"), &o.inputPath) ||
        !CheckOutputField(job, askOverwrite, edAudOutput, &o.outputPath, {o.inputPath}))
        return job;
    o.frameRateIndex = cmbAudFrameRate->currentIndex();
    o.bitrateIndex = cmbAudBitrate->currentIndex();
    o.speedIndex = cmbAudSpeed->currentIndex();
    o.resampleIndex = cmbAudResample->currentIndex();
    o.down6 = chbAudDown6->isChecked();
    o.downStereo = chbAudDown2->isChecked();
    o.down16 = chbAudDown16->isChecked();
    o.core = chbAudCore->isChecked();
    o.additional = edAudAdditional->text();
    job.commands = eac3to ? Eac3toCommandLines(o) : FFMpegAudioCommandLines(o);
    if (chbCheckStreamAudio->isChecked() && job.commands.refusal.isEmpty())
        job.commands.lines << CheckStreamLine(o.outputPath, QStringLiteral("bd"));
    job.script.pause = chbAudPause->isChecked();
    job.script.workingFolder = WorkingFolderOf(o.outputPath);
    // eac3to will not write over a file: the old output goes, but only once the job is safe.
    job.script.replacedOutput = o.outputPath;
    return job;
}

QLineEdit* TPageAudio::GuardInput() const { return edAudInput; }

TGuardAudio TPageAudio::GuardOptions() const
{
    TGuardAudio o;
    o.ffmpeg = rbAudFFMpeg->isChecked();
    o.outputPath = DecideFieldPath(edAudOutput->text()).path;
    o.bitrateIndex = cmbAudBitrate->currentIndex();
    o.resampleIndex = cmbAudResample->currentIndex();
    o.core = chbAudCore->isChecked();
    return o;
}

TGuardReport TPageAudio::CheckGuard(const TSourceFacts& source) const
{
    return CheckAudio(GuardOptions(), source, chbGuardAudio->isChecked());
}
