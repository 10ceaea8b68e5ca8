#pragma once
#include "EncoderPage.h"

class QCheckBox;

// The x264 page: its form, its handlers and its job.
class TPage264 : public TEncoderPage {
    Q_OBJECT
public:
    TPage264(TfrmMain& window, const EncoderPageRow& row, QWidget* pages);
    QPushButton* EncodeButton() const override { return btnEncode264; }
    QList<QLineEdit*> StartupFields() const override;
    void AutoDetect() override { btnAutoDetect264Click(); }
    void SettingsRestored() override;

    QWidget* ts264 = nullptr;
    TFilenameEdit* edX264 = nullptr;
    TFilenameEdit* edInput264 = nullptr;
    QPushButton* btnInfo264 = nullptr;
    TFilenameEdit* edOutput264 = nullptr;
    QComboBox* cmbDemuxer = nullptr;
    QComboBox* cmbSpeed264 = nullptr;
    QComboBox* cmbTune264 = nullptr;
    QComboBox* cmbFrameRate264 = nullptr;
    QPushButton* btnAutoDetect264 = nullptr;
    QCheckBox* chbSetFPS = nullptr;
    QCheckBox* chbFakeInterlaced = nullptr;
    QCheckBox* chbKeyFramesAuto = nullptr;
    TSpinEdit* edKeyFrames = nullptr;
    QCheckBox* chbCBR = nullptr;
    TSpinEdit* edBitrate264 = nullptr;
    TSpinEdit* edMaxBitrate264 = nullptr;
    TSpinEdit* edBufsize264 = nullptr;
    QComboBox* cmbAspectRation = nullptr;
    TMaskEdit* edTime264 = nullptr;
    QCheckBox* chb2pass264 = nullptr;
    QCheckBox* chbPause264 = nullptr;
    QCheckBox* chbGuard264 = nullptr;
    QCheckBox* chbCheckStream264 = nullptr;
    QLabel* lbSize264 = nullptr;
    QPlainTextEdit* mParams264 = nullptr;
    QPushButton* btnEditParams264 = nullptr;
    QPushButton* btnResetParams264 = nullptr;
    QPushButton* btnEncode264 = nullptr;

public slots:
    void btnEncode264Click();
    void cmbFrameRate264Change();
    void chbKeyFramesAutoClick();
    void chbCBRClick();
    void edMaxBitrate264Change();
    void btnAutoDetect264Click();
    void edTime264Change();
    void edBitrate264Change();
    void btnInfo264Click();
    void btnEditParams264Click();
    void btnResetParams264Click();

protected:
    ComposedJob ComposeJob(bool askOverwrite) override;
    QLineEdit* GuardInput() const override;
    TGuardReport CheckGuard(const TSourceFacts& source) const override;

private:
    // The guard's reading of the page's controls.
    TGuardX264 GuardOptions() const;
    void CreateForm(QWidget* pages);
    void Connect();
};
