#pragma once
#include "FrameRateDetect.h"
#include "GuardRules.h"
#include "MediaProbe.h"
#include "PageChecks.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TFilenameEdit;
class TMaskEdit;
class TSpinEdit;
class TfrmMain;
struct EncoderPageRow;

// The wait cursor while a library request runs (at most the read's time limit).
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// What every encoder page is to the window: a sheet with its form, an encode button
// whose job is a value, start-up fields, an auto-detect and a preset strip.
class TEncoderPage : public QObject {
    Q_OBJECT
public:
    TEncoderPage(TfrmMain& window, const EncoderPageRow& row);

    const EncoderPageRow& Row() const { return row_; }
    QWidget* Sheet() const { return sheet_; }
    virtual QPushButton* EncodeButton() const = 0;
    // The input and output fields, in start-up-argument order.
    virtual QList<QLineEdit*> StartupFields() const = 0;
    // Sets what the input file tells; nothing on a page without one.
    virtual void AutoDetect() {}
    // Brings what follows from the options up to date once the stored settings are in.
    virtual void SettingsRestored() {}
    // Buttons whose captions the program rewrites, so they keep no mnemonic mark.
    QList<QAbstractButton*> RewrittenCaptions() const { return rewritten_; }
    // Buttons that go without an Alt letter where the page has too few for all.
    QList<QAbstractButton*> GiveWayCaptions() const { return giveWay_; }
    // The job the encode would run: its checks' outcome, its command lines, its script.
    // askOverwrite off: an existing output passes unasked.
    ComposedJob Job(bool askOverwrite);
    // The encode button's job: the page's own checks refuse first, then the stream
    // guard's dialog (Cancel: declined), then the overwrite question.
    ComposedJob GuardedJob();
    // The page's options against its input file and the disc format. The file is
    // read once per call, unless it is the one read last, unchanged since.
    TGuardReport Guard();

    // The preset strip, made by the window beside the encode button.
    QComboBox* cmbPreset = nullptr;
    QPushButton* btnSavePreset = nullptr;
    QPushButton* btnDeletePreset = nullptr;

protected:
    virtual ComposedJob ComposeJob(bool askOverwrite) = 0;
    // The field naming the file the guard reads, and the page's rule table run on it.
    virtual QLineEdit* GuardInput() const = 0;
    virtual TGuardReport CheckGuard(const TSourceFacts& source) const = 0;
    // The line that has this program check the finished stream against the disc format.
    static QString CheckStreamLine(const QString& outputPath, const QString& disc);
    // The sheet with its main panel's column and the strip holding the encode button.
    class QVBoxLayout* NewSheet(QWidget* pages, const char* name, QPushButton* encode);

    // What the pages share: auto-detect's input, probe and list selection, the size
    // estimate, the memo Edit toggle and the output suggested by an input.
    // Trims the input field; false when it names no existing file, else *path as the checks decide it.
    static bool AutoDetectInput(QLineEdit* input, QString* path);
    static TProbeResult ProbeInput(const QString& path);
    static std::optional<QStringList> ReadInputVideoFields(const QString& path, const QStringList& names,
                                                           bool* reported);
    static void SelectDetectedFrameRate(QComboBox* list, TFrameRateList table, long double rate);
    static void ShowDetectedDuration(TMaskEdit* duration, const TProbeResult& probe);
    static void ShowSizeEstimate(const TMaskEdit* duration, const TSpinEdit* bitrate, QLabel* size);
    static void ToggleParamsEdit(QPlainTextEdit* memo, QPushButton* button);
    // A chosen input gives the empty output field a name beside it, and the output's
    // dialog starts in the input's folder while its field is empty.
    void SuggestOutput(TFilenameEdit* input, TFilenameEdit* output, std::function<QString()> suffix);
    // MediaInfo's report on the input field's file, on the Info page.
    void ShowInputInfo(const QLineEdit* input);

    TfrmMain& window_;
    QWidget* sheet_ = nullptr;
    QList<QAbstractButton*> rewritten_;
    QList<QAbstractButton*> giveWay_;

private:
    const EncoderPageRow& row_;
    // The facts of the file read last, and what it was then.
    struct ReadSource {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        TSourceFacts facts;
    };
    ReadSource lastRead_;
};
