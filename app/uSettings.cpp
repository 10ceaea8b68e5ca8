// What the window keeps between runs: restoring and saving the stored settings, the
// Reset buttons, the first-run tool paths and the field tints.
#include "DesktopServices.h"
#include "FieldShades.h"
#include "Messages.h"
#include "StoredSettings.h"
#include "StrToolz.h"
#include "TFilenameEdit.h"
#include "X264Command.h"
#include "EncoderPage.h"
#include "uMain.h"
#include "uPage264.h"
#include "uPage265.h"
#include "uPageAudio.h"
#include "uPageDV.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Tool fields and the program each finds on PATH on a first run.
const std::pair<const char*, const char*> kToolsOnPath[] = {
    {"edX264", "x264"},       {"edX265", "x265"},         {"edFFmpeg", "ffmpeg"},
    {"edPythonDV", "python3"}, {"edAudEac3To", "eac3to"},
};

void Tint(QLineEdit* field, quint32 colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    field->setPalette(palette);
}

} // namespace

void TfrmMain::RestoreSettings()
{
    for (const auto& [field, program] : kToolsOnPath)
        findChild<QLineEdit*>(QString::fromLatin1(field))->setText(desktop::ToolOnPath(QString::fromLatin1(program)));
    // eac3to is a Windows program: where only ffmpeg is found, the Audio page starts
    // with it; a stored choice, restored next, still wins.
    TPageAudio* audio = PageAudio();
    const QLineEdit* ffmpeg = Page265()->edFFmpeg;
    if (audio->edAudEac3To->text().isEmpty() && !ffmpeg->text().isEmpty())
        audio->rbAudFFMpeg->setChecked(true);

    QStringList problems;
    FormStorage->RestoreFormPlacement(&problems);
    if (!problems.isEmpty())
        Messages().Warning(problems.join(QLatin1Char('\n')));

    // Each memo's text is set once, as every setting lays the whole text out again:
    // the stored text, else the default; the x264 one without its tune.
    for (const StoredText& t : StoredTexts()) {
        const QString stored = FormStorage->GetStoredValue(QString::fromLatin1(t.name)).toString();
        QString text = TrimBlanks(stored).isEmpty() ? t.defaultText : stored;
        QPlainTextEdit* memo = t.memo(*this);
        if (memo == Page264()->mParams264) {
            QComboBox* tuneList = Page264()->cmbTune264;
            int tune = tuneList->currentIndex();
            text = ExtractX264Tune(text, &tune);
            tuneList->setCurrentIndex(tune);
        }
        memo->setPlainText(text);
        // Left as restored, the text is not saved over another window's change.
        FormStorage->SetBaseline(QString::fromLatin1(t.name), FlattenParams(text));
    }

    for (QLineEdit* carried : {static_cast<QLineEdit*>(PageDV()->edFFMpegDV), static_cast<QLineEdit*>(audio->edAudFFMpeg)})
        if (TrimBlanks(carried->text()).isEmpty())
            carried->setText(ffmpeg->text());
}

void TfrmMain::FormDestroy()
{
    if (!saveSettings_)
        return;
    for (const StoredText& t : StoredTexts())
        FormStorage->SetStoredValue(QString::fromLatin1(t.name), FlattenParams(t.memo(*this)->toPlainText()));
    QString error;
    if (!FormStorage->SaveFormPlacement(&error) && !error.isEmpty())
        Messages().Warning(error);
}

void TfrmMain::ResetParams(QPlainTextEdit* memo)
{
    for (const StoredText& t : StoredTexts())
        if (t.memo(*this) == memo && Messages().AskOkCancel(t.resetQuestion))
            memo->setPlainText(t.defaultText);
}

void TfrmMain::ApplyFieldShades()
{
    const QColor window = desktop::WindowColour();
    const QColor text = palette().color(QPalette::Text);
    const FieldShades shades = ReadableShadesFor(Rgb(window.red(), window.green(), window.blue()),
                                                 Rgb(text.red(), text.green(), text.blue()));
    // The input first among the start-up fields, the outputs after it.
    for (const TEncoderPage* page : EncoderPages()) {
        const QList<QLineEdit*> fields = page->StartupFields();
        for (int i = 0; i < fields.size(); ++i)
            Tint(fields[i], i == 0 ? shades.input : shades.output);
    }
    Tint(PageDV()->edMetadataDV, shades.metadata);
}
