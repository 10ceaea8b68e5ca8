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

void Tint(QLineEdit* field, quint32 colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    field->setPalette(palette);
}

template <typename T>
T* Named(const QHash<QString, QWidget*>& controls, const char* name)
{
    return qobject_cast<T*>(controls.value(QString::fromLatin1(name)));
}

} // namespace

void TfrmMain::RestoreSettings()
{
    const QHash<QString, QWidget*> controls = TFormStorage::ControlsByName(this);
    for (const TStoredSetting& s : StoredSettings())
        if (s.onPath)
            Named<QLineEdit>(controls, s.control)->setText(desktop::ToolOnPath(QString::fromLatin1(s.onPath)));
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
    for (const TStoredSetting& s : StoredSettings()) {
        if (s.type != TStoredSetting::NamedText)
            continue;
        auto* memo = Named<QPlainTextEdit>(controls, s.control);
        const QString stored = FormStorage->GetStoredValue(s.Key()).toString();
        QString text = TrimBlanks(stored).isEmpty() ? s.defaultText : stored;
        if (memo == Page264()->mParams264) {
            QComboBox* tuneList = Page264()->cmbTune264;
            int tune = tuneList->currentIndex();
            text = ExtractX264Tune(text, &tune);
            tuneList->setCurrentIndex(tune);
        }
        memo->setPlainText(text);
        // Left as restored, the text is not saved over another window's change.
        FormStorage->SetBaseline(s.Key(), FlattenParams(text));
    }

    for (const TStoredSetting& s : StoredSettings())
        if (auto* carried = s.emptyTakes ? Named<QLineEdit>(controls, s.control) : nullptr;
            carried && TrimBlanks(carried->text()).isEmpty())
            carried->setText(Named<QLineEdit>(controls, s.emptyTakes)->text());
}

void TfrmMain::FormDestroy()
{
    if (!saveSettings_)
        return;
    for (const TStoredSetting& s : StoredSettings())
        if (s.type == TStoredSetting::NamedText)
            FormStorage->SetStoredValue(s.Key(), FlattenParams(findChild<QPlainTextEdit*>(s.control)->toPlainText()));
    QString error;
    if (!FormStorage->SaveFormPlacement(&error) && !error.isEmpty())
        Messages().Warning(error);
}

void TfrmMain::ResetParams(const QObject* button)
{
    for (const TStoredSetting& s : StoredSettings())
        if (s.resetButton && button->objectName() == QLatin1String(s.resetButton) &&
            Messages().AskOkCancel(s.resetQuestion))
            findChild<QPlainTextEdit*>(s.control)->setPlainText(s.defaultText);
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
