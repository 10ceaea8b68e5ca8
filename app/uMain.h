#pragma once
#include "TFormStorage.h"
// The pages come with the window, so whatever holds a window reaches their controls.
#include "uPage264.h"
#include "uPage265.h"
#include "uPageAudio.h"
#include "uPageDV.h"
#include "uPageInfo.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TQueueWindow;

// The main window: the shell around the pages (page control, Close button, start-up
// arguments, stored settings, presets, help and the job preview). Each page is a
// class of its own; every control keeps its name, so findChild works by name.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Start-up arguments (page keyword, then paths); taken from the command line
    // unless set before the first showing.
    void SetStartupArguments(const QStringList& args);
    // Selects the page the start-up arguments name, fills its files and runs its
    // auto-detect; the page, or nullptr when the arguments name none. The first
    // showing does this by itself.
    QWidget* ApplyStartupArguments();
    // The encode button of an encoder page; nullptr for any other widget.
    QPushButton* EncodeButtonOf(const QWidget* page) const;
    // Off: closing leaves the stored settings as they were (a run from the command line).
    void SetSaveSettingsOnClose(bool save);
    // The job the page's encode would run, composed as its encode composes it;
    // askOverwrite off: an existing output passes unasked. Any other widget has none.
    ComposedJob ComposeJob(const QWidget* page, bool askOverwrite);
    // The job the current page's encode would run, shown in a dialog (F4); what was shown.
    DeliveredJob ShowJobScript();
    // The page's job composed as its encode composes it and stored in the queue
    // ("Add to queue", Shift+click); nothing is launched.
    DeliveredJob QueueJob(const QWidget* page);
    // The queue window (Ctrl+Q), made at its first showing.
    TQueueWindow* ShowQueue();
    // MediaInfo's full report on the file, the Info page shown.
    void ShowMediaInfo(const QString& path);
    // Asks the Reset question of the text whose Reset button this is and, on OK,
    // sets its default text.
    void ResetParams(const QObject* button);

    // The encoder pages in page order, and the one a sheet or keyword names (nullptr: none).
    const std::vector<TEncoderPage*>& EncoderPages() const { return encoderPages_; }
    TEncoderPage* EncoderPageOf(const QWidget* sheet) const;
    TEncoderPage* EncoderPageOf(const QString& keyword) const;
    TPage264* Page264() const;
    TPage265* Page265() const;
    TPageDV* PageDV() const;
    TPageAudio* PageAudio() const;
    TPageInfo* PageInfo() const { return pageInfo_; }

    QTabWidget* pcPages = nullptr;
    std::unique_ptr<TFormStorage> FormStorage;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnQueue = nullptr;

public slots:
    void btnCancelClick();
    void actIdleUpdate();
    void FileNameOnChange();
    void ContextHelp();

    // presets, one handler of each kind for every page (uPresets.cpp)
    void PresetOnChange();
    void SavePresetOnClick();
    void DeletePresetOnClick();

protected:
    void showEvent(class QShowEvent* e) override;
    void resizeEvent(class QResizeEvent* e) override;

private:
    // The shell and the pages, each building its own controls (uMainForm.cpp).
    void CreateForm();
    // The preset list and its buttons on each encoder page's strip, between the
    // Close button and the encode button.
    void CreatePresetControls();
    void ConnectPresets();
    // Applies the preset the list shows ("-": none) and takes the page's options as its own.
    void ApplyChosenPreset(QComboBox* list);

    void FormCreate();
    // Settings (uSettings.cpp): the memos' defaults, the first-run tool paths, the
    // restore and what follows from it; saving when the window goes.
    void RestoreSettings();
    void FormDestroy();
    void ApplyFieldShades();
    void FormShow();
    void ConnectJobPreview();
    // "Add to queue" on the encode buttons, the Queue… button and Ctrl+Q (uQueueMain.cpp).
    void ConnectQueue();
    template <class Page>
    Page* PageAs() const;

    std::vector<TEncoderPage*> encoderPages_;
    TPageInfo* pageInfo_ = nullptr;
    QStringList startupArgs_;
    bool shown_ = false;
    bool saveSettings_ = true;
    TQueueWindow* queueWindow_ = nullptr;
};
