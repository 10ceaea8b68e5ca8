#pragma once
#include "EncoderPage.h"

class QCheckBox;
class QRadioButton;

// The Audio page: its form, its handlers and its job.
class TPageAudio : public TEncoderPage {
    Q_OBJECT
public:
    TPageAudio(TfrmMain& window, const EncoderPageRow& row, QWidget* pages);
    QPushButton* EncodeButton() const override { return btnAudioEncode; }
    QList<QLineEdit*> StartupFields() const override;
    void SettingsRestored() override { rbAudioEncoderClick(); }

    QWidget* tsAudio = nullptr;
    QRadioButton* rbAudEac3To = nullptr;
    QRadioButton* rbAudFFMpeg = nullptr;
    TFilenameEdit* edAudEac3To = nullptr;
    TFilenameEdit* edAudFFMpeg = nullptr;
    TFilenameEdit* edAudInput = nullptr;
    QPushButton* btnAudInfo = nullptr;
    TFilenameEdit* edAudOutput = nullptr;
    QComboBox* cmbAudFrameRate = nullptr;
    QComboBox* cmbAudBitrate = nullptr;
    QComboBox* cmbAudSpeed = nullptr;
    QComboBox* cmbAudResample = nullptr;
    QCheckBox* chbAudDown6 = nullptr;
    QCheckBox* chbAudDown2 = nullptr;
    QCheckBox* chbAudDown16 = nullptr;
    QCheckBox* chbAudCore = nullptr;
    QLineEdit* edAudAdditional = nullptr;
    QCheckBox* chbAudPause = nullptr;
    QCheckBox* chbGuardAudio = nullptr;
    QCheckBox* chbCheckStreamAudio = nullptr;
    QPushButton* btnAudioEncode = nullptr;

public slots:
    void rbAudioEncoderClick();
    void btnAudioEncodeClick();
    void btnAudInfoClick();

protected:
    ComposedJob ComposeJob(bool askOverwrite) override;
    QLineEdit* GuardInput() const override;
    TGuardReport CheckGuard(const TSourceFacts& source) const override;

private:
    // The guard's reading of the page's controls.
    TGuardAudio GuardOptions() const;
    void CreateForm(QWidget* pages);
    void Connect();
};
