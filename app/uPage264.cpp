#include "DesktopServices.h"
#include "DiscBudgetDialog.h"
#include "FormKit.h"
#include "PageChecks.h"
#include "TFilenameEdit.h"
#include "TMaskEdit.h"
#include "TSpinEdit.h"
#include "uMain.h"
#include "uPage264.h"
#include "uPageAudio.h"
#include "JobScript.h"
#include "FrameRateDetect.h"
#include "MediaProbe.h"
#include "X264Command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace form;
using Kind = TFilenameEdit::DialogKind;

namespace {
constexpr int kMaxBufsize264 = 30000;
}

TPage264::TPage264(TfrmMain& window, const EncoderPageRow& row, QWidget* pages) : TEncoderPage(window, row)
{
    CreateForm(pages);
    Connect();
}

QList<QLineEdit*> TPage264::StartupFields() const { return {edInput264, edOutput264}; }

void TPage264::SettingsRestored()
{
    // The bitrate limits follow the max bitrate; the values stay as they are.
    edMaxBitrate264Change();
    cmbFrameRate264Change();
    chbKeyFramesAutoClick();
}

void TPage264::CreateForm(QWidget* pages)
{
    btnEncode264 = Button(nullptr, "btnEncode264", QStringLiteral("Encode with x264"));
    QVBoxLayout* v = NewSheet(pages, "ts264", btnEncode264);
    ts264 = sheet_;
    QWidget* p = v->parentWidget();

    edX264 = FileEdit(p, "edX264", Kind::Open, desktop::ExecutableFilter(), QStringLiteral("x264 executable"));
    edInput264 = FileEdit(p, "edInput264", Kind::Open, {}, QStringLiteral("Input file"));
    btnInfo264 = InfoButton(p, "btnInfo264");
    edOutput264 = FileEdit(p, "edOutput264", Kind::Save, QStringLiteral("264 files (*.264)|*.264|AVC files (*.avc)|*.avc"),
                           QStringLiteral("Output file"), QStringLiteral("264"));

    cmbDemuxer = Combo(p, "cmbDemuxer", X264DemuxerItems(), X264DefaultRows().demuxer,
                       QStringLiteral("Specify source format (auto is recommended)"));
    cmbSpeed264 = Combo(p, "cmbSpeed264", X264SpeedItems(), X264DefaultRows().speed);
    cmbTune264 = Combo(p, "cmbTune264", X264TuneItems(), X264DefaultRows().tune);
    cmbFrameRate264 = Combo(p, "cmbFrameRate264", X264FrameRateItems(), X264DefaultRows().frameRate);
    btnAutoDetect264 = Button(p, "btnAutoDetect264", QStringLiteral("Auto-detect"),
                              QStringLiteral("Autodetects framerate parameters"));
    chbSetFPS = Check(p, "chbSetFPS", QStringLiteral("Set fps"), false,
                      QStringLiteral("Sets fps parameter\n(required for MKV and recommended for the raw source)"));
    chbFakeInterlaced = Check(p, "chbFakeInterlaced", QStringLiteral("fake-interlaced for 25/29.97"),
                              false, QStringLiteral("Set it if your source is 25/29.97 progressive"));
    chbKeyFramesAuto = Check(p, "chbKeyFramesAuto", QStringLiteral("Auto"), true,
                             QStringLiteral("Disable it for video with angles\n(disables adaptive I-frame decision if unchecked)"));
    edKeyFrames = Spin(p, "edKeyFrames", 1, 60, 1, 2, 24,
                       QStringLiteral("For video with angles 15-18 is recommended"));
    chbCBR = Check(p, "chbCBR", QStringLiteral("Constant bitrate (CBR)"), false,
                   QStringLiteral("Recommended for video with angles"));
    edBitrate264 = Spin(p, "edBitrate264", 100, 40000, 1000, 6, 20000);
    edMaxBitrate264 = Spin(p, "edMaxBitrate264", 100, 40000, 1000, 6, 40000);
    edBufsize264 = Spin(p, "edBufsize264", 100, 30000, 1000, 6, 30000,
                        QStringLiteral("Recommended: equal to max bitrate, but no more than 30000"));
    cmbAspectRation = Combo(p, "cmbAspectRation", X264AspectItems(), X264DefaultRows().aspect);
    edTime264 = Duration(p, "edTime264");
    chb2pass264 = Check(p, "chb2pass264", QStringLiteral("2-pass"), true);
    chbPause264 = Check(p, "chbPause264", QStringLiteral("Pause at the end"), true);
    chbGuard264 = Check(p, "chbGuard264", QStringLiteral("Check against Blu-ray rules"), true,
                        QStringLiteral("Off: only what would break the stream is checked at Encode"));
    chbCheckStream264 = Check(p, "chbCheckStream264", QStringLiteral("Check the stream when done"), false);
    lbSize264 = new QLabel(QStringLiteral("    "), p);
    lbSize264->setObjectName(QStringLiteral("lbSize264"));
    mParams264 = Memo(p, "mParams264");
    btnEditParams264 = EditButton(p, "btnEditParams264");
    btnResetParams264 = ResetButton(p, "btnResetParams264", QStringLiteral("Reset x264 parameters to default"));

    auto* files = Grid(true);
    FileRow(files, 0, QStringLiteral("x264 executable"), edX264);
    FileRow(files, 1, QStringLiteral("Input file"), edInput264, btnInfo264);
    FileRow(files, 2, QStringLiteral("Output file"), edOutput264);
    v->addLayout(files);

    // Two option columns, the parameter memo across the page below them.
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    auto* a = Grid();
    LabelledRow(a, 0, QStringLiteral("Demuxer"), cmbDemuxer);
    LabelledRow(a, 1, QStringLiteral("Speed/Quality"), cmbSpeed264);
    LabelledRow(a, 2, QStringLiteral("Tune"), cmbTune264);
    LabelledRow(a, 3, QStringLiteral("Frame rate"), cmbFrameRate264);
    a->addWidget(btnAutoDetect264, 3, 2);
    a->addWidget(chbSetFPS, 4, 1, 1, 2);
    a->addWidget(chbFakeInterlaced, 5, 1, 1, 2);
    a->addWidget(Label(p, QStringLiteral("Keyframes"), chbKeyFramesAuto), 6, 0);
    a->addWidget(chbKeyFramesAuto, 6, 1);
    a->addWidget(edKeyFrames, 6, 2, Qt::AlignLeft);
    LabelledRow(a, 7, QStringLiteral("Aspect ration"), cmbAspectRation, 2);
    edKeyFrames->setFixedWidth(50);
    columns->addLayout(a);

    auto* b = Grid();
    b->addWidget(chbCBR, 0, 0, 1, 2);
    LabelledRow(b, 1, QStringLiteral("Bitrate (kb/s)"), edBitrate264);
    auto* btnFitDisc264 = Button(p, "btnFitDisc264", QStringLiteral("Fit to disc…"));
    b->addWidget(btnFitDisc264, 1, 2);
    connect(btnFitDisc264, &QPushButton::clicked, this,
            [this] { OpenFitToDisc(edBitrate264, edMaxBitrate264, edTime264, window_.PageAudio()->cmbAudBitrate); });
    LabelledRow(b, 2, QStringLiteral("Max bitrate (kb/s)"), edMaxBitrate264);
    LabelledRow(b, 3, QStringLiteral("Bufsize (kb/s)"), edBufsize264);
    LabelledRow(b, 4, QStringLiteral("Duration"), edTime264);
    LabelledRow(b, 5, QStringLiteral("Approx. file size"), lbSize264);
    b->addWidget(chb2pass264, 6, 0, 1, 2);
    b->addWidget(chbPause264, 7, 0, 1, 2);
    b->addWidget(chbGuard264, 8, 0, 1, 3);
    b->addWidget(chbCheckStream264, 9, 0, 1, 3);
    for (QWidget* w : {static_cast<QWidget*>(edBitrate264), static_cast<QWidget*>(edMaxBitrate264),
                       static_cast<QWidget*>(edBufsize264), static_cast<QWidget*>(edTime264)})
        w->setFixedWidth(72);
    columns->addLayout(b);
    columns->addStretch(1);
    v->addLayout(columns);

    v->addLayout(MemoBlock(p, QStringLiteral("Other x264 parameters"), mParams264,
                           btnResetParams264, btnEditParams264),
                 1);
    rewritten_ = {btnEditParams264};
    giveWay_ = {chbGuard264, chbCheckStream264};
}

void TPage264::Connect()
{
    connect(btnEncode264, &QPushButton::clicked, this, &TPage264::btnEncode264Click);
    connect(btnInfo264, &QPushButton::clicked, this, &TPage264::btnInfo264Click);
    connect(btnEditParams264, &QPushButton::clicked, this, &TPage264::btnEditParams264Click);
    connect(btnResetParams264, &QPushButton::clicked, this, &TPage264::btnResetParams264Click);
    SuggestOutput(edInput264, edOutput264, [] { return QStringLiteral(".264"); });
    connect(cmbFrameRate264, &QComboBox::currentIndexChanged, this, &TPage264::cmbFrameRate264Change);
    connect(chbKeyFramesAuto, &QCheckBox::toggled, this, &TPage264::chbKeyFramesAutoClick);
    connect(chbCBR, &QCheckBox::toggled, this, &TPage264::chbCBRClick);
    connect(edMaxBitrate264, &TSpinEdit::changed, this, &TPage264::edMaxBitrate264Change);
    connect(btnAutoDetect264, &QPushButton::clicked, this, &TPage264::btnAutoDetect264Click);
    connect(edTime264, &TMaskEdit::changed, this, &TPage264::edTime264Change);
    connect(edBitrate264, &TSpinEdit::changed, this, &TPage264::edBitrate264Change);
}

void TPage264::cmbFrameRate264Change()
{
    const int i = cmbFrameRate264->currentIndex();
    chbFakeInterlaced->setEnabled(X264Interlaceable(i));
}

void TPage264::chbKeyFramesAutoClick()
{
    edKeyFrames->setVisible(!chbKeyFramesAuto->isChecked());
}

void TPage264::chbCBRClick()
{
    if (!chbCBR->isChecked())
        return;
    edMaxBitrate264->setValue(edBitrate264->value());
    edMaxBitrate264Change();
    edBufsize264->setValue(qMin(edBitrate264->value(), kMaxBufsize264));
}

void TPage264::edMaxBitrate264Change()
{
    const int max = edMaxBitrate264->value();
    edBitrate264->setMaximum(max);
    edBufsize264->setMaximum(qMin(max, kMaxBufsize264));
}

void TPage264::btnAutoDetect264Click()
{
    QString input;
    if (!AutoDetectInput(edInput264, &input))
        return;
    if (QFileInfo(input).suffix().toLower() == QLatin1String("mkv"))
        chbSetFPS->setChecked(true);
    const TProbeResult probe = ProbeInput(input);
    SelectDetectedFrameRate(cmbFrameRate264, TFrameRateList::X264, probe.frameRate);
    cmbFrameRate264Change();
    // Fake-interlaced suits progressive 25 and 29.97 only.
    if (probe.frameRate > 23) {
        const int i = cmbFrameRate264->currentIndex();
        chbFakeInterlaced->setChecked(X264Interlaceable(i) && !probe.interlaced);
    }
    ShowDetectedDuration(edTime264, probe);
}

void TPage264::btnEncode264Click()
{
    DeliverPageJob(GuardedJob(), JobDelivery::Launch);
}

void TPage264::btnInfo264Click() { ShowInputInfo(edInput264); }
void TPage264::btnEditParams264Click() { ToggleParamsEdit(mParams264, btnEditParams264); }
void TPage264::btnResetParams264Click() { window_.ResetParams(btnResetParams264); }

ComposedJob TPage264::ComposeJob(bool askOverwrite)
{
    ComposedJob job;
    X264Options o;
    if (!RequireField(job, edX264, QStringLiteral("x264 encoder"), &o.x264Path) ||
        !RequireField(job, edInput264, QStringLiteral("Input file"), &o.inputPath) ||
        !CheckOutputField(job, askOverwrite, edOutput264, &o.outputPath, {o.inputPath}))
        return job;
    o.params = mParams264->toPlainText();
    o.tuneIndex = cmbTune264->currentIndex();
    o.bitrate = edBitrate264->text();
    o.maxBitrate = edMaxBitrate264->text();
    o.bufsize = edBufsize264->text();
    o.cbr = chbCBR->isChecked();
    o.keyFramesAuto = chbKeyFramesAuto->isChecked();
    o.keyFrames = edKeyFrames->text();
    o.frameRateIndex = cmbFrameRate264->currentIndex();
    o.aspectIndex = cmbAspectRation->currentIndex();
    o.speedIndex = cmbSpeed264->currentIndex();
    o.demuxerIndex = cmbDemuxer->currentIndex();
    o.setFps = chbSetFPS->isChecked();
    o.fakeInterlaced = chbFakeInterlaced->isChecked();
    o.twoPass = chb2pass264->isChecked();

    job.script.pause = chbPause264->isChecked();
    job.script.workingFolder = WorkingFolderOf(o.outputPath);
    job.commands = X264CommandLines(o);
    if (chbCheckStream264->isChecked() && job.commands.refusal.isEmpty())
        job.commands.lines << CheckStreamLine(o.outputPath, QStringLiteral("bd"));
    return job;
}

QLineEdit* TPage264::GuardInput() const { return edInput264; }

TGuardX264 TPage264::GuardOptions() const
{
    TGuardX264 o;
    o.params = mParams264->toPlainText();
    o.frameRateIndex = cmbFrameRate264->currentIndex();
    o.setFps = chbSetFPS->isChecked();
    o.fakeInterlaced = chbFakeInterlaced->isChecked();
    o.keyFramesAuto = chbKeyFramesAuto->isChecked();
    o.keyFrames = edKeyFrames->value();
    o.maxBitrate = edMaxBitrate264->value();
    o.bufsize = edBufsize264->value();
    o.aspectIndex = cmbAspectRation->currentIndex();
    return o;
}

TGuardReport TPage264::CheckGuard(const TSourceFacts& source) const
{
    return CheckX264(GuardOptions(), source, chbGuard264->isChecked());
}

void TPage264::edTime264Change()
{
    ShowSizeEstimate(edTime264, edBitrate264, lbSize264);
}

void TPage264::edBitrate264Change()
{
    ShowSizeEstimate(edTime264, edBitrate264, lbSize264);
}
